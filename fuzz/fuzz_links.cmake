# fuzz/fuzz_links.cmake: the library each fuzz target links (cmake/layers.cmake),
# the highest folder whose code it runs; the folders below come with it.
set(DATENBILD_FUZZ_LINKS_console datenbild_driver)
set(DATENBILD_FUZZ_LINKS_data_series datenbild_pictex)
set(DATENBILD_FUZZ_LINKS_format_real datenbild_numeric)
set(DATENBILD_FUZZ_LINKS_text_to_real datenbild_numeric)
