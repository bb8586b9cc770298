# Typesetting tests of latex/datenbild.sty: figures made by the program from
# the cases under tests/typeset/cases/ (one kind of figure each), typeset in
# documents of every set-up the package promises to serve, with latex,
# pdflatex, lualatex and xelatex, and their typeset text read back; the
# package's keys (latex/tests/package_keys.sh) on typeset pages. Without TeX they
# report themselves skipped; with CI set they fail instead. Each run stays
# under latex/ in the build directory (figure, document, log, PDF, text).
set(LATEX_TESTS_DIR ${CMAKE_CURRENT_LIST_DIR}/tests)
set(LATEX_FIGURE_SCRIPT ${LATEX_TESTS_DIR}/typeset_figure.sh)
set(LATEX_CASES_DIR ${CMAKE_CURRENT_LIST_DIR}/../tests/typeset/cases)

file(GLOB latex_case_dirs LIST_DIRECTORIES true CONFIGURE_DEPENDS ${LATEX_CASES_DIR}/*)
set(latex_all_cases)
foreach(case_dir IN LISTS latex_case_dirs)
  if(IS_DIRECTORY ${case_dir})
    get_filename_component(case_name ${case_dir} NAME)
    list(APPEND latex_all_cases ${case_name})
  endif()
endforeach()

# The kinds that differ most for TeX: linear, two logarithmic axes, a second
# logarithmic scale with grids (Austrian), four data files (umlauts in labels
# and caption).
set(latex_some_cases linear log_log second_log_grid two_files_per_scale)

# latex_figure_tests(SETUP ENGINE CASE...)
function(latex_figure_tests setup engine)
  foreach(case_name IN LISTS ARGN)
    set(test_name latex.${setup}.${engine}.${case_name})
    add_test(NAME ${test_name}
      COMMAND bash ${LATEX_FIGURE_SCRIPT} $<TARGET_FILE:datenbild> ${LATEX_CASES_DIR}/${case_name}
        ${CMAKE_BINARY_DIR}/latex/${setup}.${engine}.${case_name} ${setup} ${engine})
    set_tests_properties(${test_name} PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 300 LABELS typeset
      ENVIRONMENT DATENBILD_ANSWERS_TOOL=$<TARGET_FILE:answers_tool>)
  endforeach()
endfunction()

# Every kind in both document set-ups through pdflatex, and the old preamble
# of documents written before the package through latex, as they used it.
latex_figure_tests(german pdflatex ${latex_all_cases})
latex_figure_tests(babel pdflatex ${latex_all_cases})
latex_figure_tests(legacy latex ${latex_all_cases})
# The other engines, and the other load orders, with the kinds above.
foreach(engine latex lualatex xelatex)
  latex_figure_tests(german ${engine} ${latex_some_cases})
  latex_figure_tests(babel ${engine} ${latex_some_cases})
endforeach()
# ngerman.sty, whose \selectlanguage under lualatex knows no `german'.
foreach(engine pdflatex lualatex)
  latex_figure_tests(ngerman ${engine} ${latex_some_cases})
endforeach()
# polyglossia (xelatex and lualatex only), with German as the main language
# and as another one, loaded after the package; and a figure in Austrian in a
# document without it.
foreach(engine xelatex lualatex)
  latex_figure_tests(polyglossia ${engine} ${latex_some_cases})
  latex_figure_tests(polyglossia-other ${engine} ${latex_some_cases})
  latex_figure_tests(polyglossia-missing ${engine} symbols_quadratic_polygon second_log_grid)
endforeach()
foreach(setup german-after babel-after nolanguage)
  latex_figure_tests(${setup} pdflatex ${latex_some_cases})
endforeach()
# A figure in French and one in Austrian, in a babel document without them.
latex_figure_tests(babel-missing pdflatex symbols_quadratic_polygon second_log_grid)

# The README's examples of files from instruments and spreadsheets, each
# read with the options its arguments file names.
foreach(example logger scope bode klima)
  foreach(setup german babel)
    set(test_name latex.instruments.${setup}.${example})
    add_test(NAME ${test_name}
      COMMAND bash ${LATEX_FIGURE_SCRIPT} $<TARGET_FILE:datenbild>
        ${CMAKE_CURRENT_LIST_DIR}/../examples/${example}
        ${CMAKE_BINARY_DIR}/latex/instruments.${setup}.${example} ${setup} pdflatex)
    set_tests_properties(${test_name} PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 300 LABELS typeset)
  endforeach()
endforeach()

# The examples' own documents, which set each figure to the line.
foreach(example logger scope bode)
  set(test_name latex.instruments.document.${example})
  add_test(NAME ${test_name}
    COMMAND bash ${LATEX_FIGURE_SCRIPT} $<TARGET_FILE:datenbild>
      ${CMAKE_CURRENT_LIST_DIR}/../examples/${example}
      ${CMAKE_BINARY_DIR}/latex/instruments.document.${example} babel pdflatex
      ${CMAKE_CURRENT_LIST_DIR}/../examples/${example}/document.tex)
  set_tests_properties(${test_name} PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 300 LABELS typeset)
endforeach()

# The README's example with its own document.
add_test(NAME latex.example
  COMMAND bash ${LATEX_FIGURE_SCRIPT} $<TARGET_FILE:datenbild>
    ${CMAKE_CURRENT_LIST_DIR}/../examples ${CMAKE_BINARY_DIR}/latex/example babel latex
    ${CMAKE_CURRENT_LIST_DIR}/../examples/document.tex)
set_tests_properties(latex.example PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 300 LABELS typeset)

# The language commands one at a time (\originalTeX, \germanTeX, the language
# words) in small documents of every set-up.
foreach(engine pdflatex lualatex xelatex)
  add_test(NAME latex.language_commands.${engine}
    COMMAND bash ${LATEX_TESTS_DIR}/language_commands.sh
      ${CMAKE_BINARY_DIR}/latex/language_commands.${engine} ${engine})
  set_tests_properties(latex.language_commands.${engine} PROPERTIES
    SKIP_RETURN_CODE 77 TIMEOUT 300 LABELS typeset)
endforeach()

# PiCTeX's limits: the settings of pictex_limits.table on both sides of each
# limit, typeset; the program's warning must come exactly where TeX refuses.
foreach(engine latex pdflatex)
  add_test(NAME latex.pictex_limits.${engine}
    COMMAND bash ${LATEX_TESTS_DIR}/pictex_limits.sh $<TARGET_FILE:datenbild>
      ${CMAKE_BINARY_DIR}/latex/pictex_limits.${engine} ${engine})
  set_tests_properties(latex.pictex_limits.${engine} PROPERTIES
    SKIP_RETURN_CODE 77 TIMEOUT 600 LABELS typeset
    ENVIRONMENT DATENBILD_ANSWERS_TOOL=$<TARGET_FILE:answers_tool>)
endforeach()

# The keys of \datenbildinput (float=false in subfigures, a minipage, a table
# cell and a beamer frame; placement; width and star in two columns; scale;
# grid; replot) and the picture under fleqn, checked on the typeset pages.
add_test(NAME latex.package_keys
  COMMAND bash ${LATEX_TESTS_DIR}/package_keys.sh $<TARGET_FILE:datenbild>
    ${CMAKE_BINARY_DIR}/latex/package_keys)
set_tests_properties(latex.package_keys PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 600 LABELS typeset
  ENVIRONMENT DATENBILD_ANSWERS_TOOL=$<TARGET_FILE:answers_tool>)

# What PiCTeX must draw: the figures of pictex_load.table on both sides of
# what latex and pdflatex hold, typeset; the program's warning must come
# exactly where one of them refuses, and lualatex sets what they cannot.
foreach(engine latex pdflatex lualatex)
  add_test(NAME latex.pictex_load.${engine}
    COMMAND bash ${LATEX_TESTS_DIR}/pictex_load.sh $<TARGET_FILE:datenbild>
      ${CMAKE_BINARY_DIR}/latex/pictex_load.${engine} ${engine})
  set_tests_properties(latex.pictex_load.${engine} PROPERTIES
    SKIP_RETURN_CODE 77 TIMEOUT 900 LABELS typeset)
endforeach()

# lines=pdf: the figures of latex/tests/lines_pdf.sh (a noisy polygon, a
# quadratic line, both clipped, two scales) set as paths and as PiCTeX's
# dots by every engine (latex through dvipdfmx, and through dvips and
# ghostscript), the pages compared at 150 dpi; replot=true; under pdflatex a
# figure of 10^6 points.
foreach(engine pdflatex lualatex xelatex latex dvips)
  add_test(NAME latex.lines_pdf.${engine}
    COMMAND bash ${LATEX_TESTS_DIR}/lines_pdf.sh $<TARGET_FILE:datenbild>
      ${CMAKE_BINARY_DIR}/latex/lines_pdf.${engine} ${engine})
  set_tests_properties(latex.lines_pdf.${engine} PROPERTIES
    SKIP_RETURN_CODE 77 TIMEOUT 600 LABELS typeset
    ENVIRONMENT DATENBILD_ANSWERS_TOOL=$<TARGET_FILE:answers_tool>)
endforeach()

# The figure on the page: width= and height= by PiCTeX's units, the
# too-wide warning, umlauts in labels and the list of figures under every
# language set-up, ylabel=, loglabels=, the grids on a screen's pixels, the
# save file of replot=, the German variants and datenbild.cfg (--pdf too).
add_test(NAME latex.page_fit
  COMMAND bash ${LATEX_TESTS_DIR}/page_fit.sh $<TARGET_FILE:datenbild>
    ${CMAKE_BINARY_DIR}/latex/page_fit)
set_tests_properties(latex.page_fit PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 900 LABELS typeset
  ENVIRONMENT DATENBILD_ANSWERS_TOOL=$<TARGET_FILE:answers_tool>)

# Line styles and the legend (styles=, style N=, legend=, legend pos=, legend
# scale marks=): one and two scales, symbols with a line, a --dpi figure of
# many pieces, the places inside and outside the frame, on each engine.
foreach(engine pdflatex lualatex xelatex latex)
  add_test(NAME latex.legend_styles.${engine}
    COMMAND bash ${LATEX_TESTS_DIR}/legend_styles.sh $<TARGET_FILE:datenbild>
      ${CMAKE_BINARY_DIR}/latex/legend_styles.${engine} ${engine})
  set_tests_properties(latex.legend_styles.${engine} PROPERTIES
    SKIP_RETURN_CODE 77 TIMEOUT 300 LABELS typeset
    ENVIRONMENT DATENBILD_ANSWERS_TOOL=$<TARGET_FILE:answers_tool>)
endforeach()

# A line without a point, or of one point, sets as nothing (PiCTeX stops on
# either), under every engine and through --pdf.
add_test(NAME latex.empty_plot
  COMMAND bash ${LATEX_TESTS_DIR}/empty_plot.sh $<TARGET_FILE:datenbild>
    ${CMAKE_BINARY_DIR}/latex/empty_plot)
set_tests_properties(latex.empty_plot PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 300 LABELS typeset
  ENVIRONMENT DATENBILD_ANSWERS_TOOL=$<TARGET_FILE:answers_tool>)
