// tests/fault_cases.h: the answers and checks shared by the fault and
// hostile-input tests; the general helpers are in test_support/.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "test_support/answers.h"

namespace datenbild_tests {

// The answers of one figure (the builder's: linear axes, no second scale)
// with the document name, up to the first data-file prompt.
inline std::string figure_answers(const std::string& document_name) {
  return figure_block(document_name);
}

// Answers for one data file drawn with symbols (text "*") and a polygon.
inline std::string series_answers(const std::string& data_file) {
  SeriesAnswers series;
  series.file = data_file;
  return series_block(series);
}

constexpr const char* kDocumentHead =
    "\\begin{figure}[htb]\r\n\\originalTeX\r\n\\[  %zentrierte Ausgabe an\r\n\\beginpicture\r\n";
constexpr const char* kDocumentTail =
    "\\dontsavelinesandcurves\r\n\\endpicture\r\n\\]\r\n\\germanTeX\r\n"
    "\\selectlanguage{\\USenglish}\r\n\\caption{Messkurve \\label{fig:probe}}\r\n\\end{figure}\r\n";

// Well formed up to where the run ended: the head first, and every line,
// the last included, ends with CR LF (no CR or LF stands alone).
inline void expect_well_formed(const std::string& document) {
  EXPECT_EQ(document.substr(0, std::string(kDocumentHead).size()), kDocumentHead);
  ASSERT_GE(document.size(), 2u);
  EXPECT_EQ(document.substr(document.size() - 2), "\r\n");
  for (size_t i = 0; i < document.size(); ++i) {
    if (document[i] == '\r') {
      ASSERT_TRUE(i + 1 < document.size() && document[i + 1] == '\n') << "lone CR at " << i;
    } else if (document[i] == '\n') {
      ASSERT_TRUE(i > 0 && document[i - 1] == '\r') << "lone LF at " << i;
    }
  }
}

constexpr const char* kMessDat = "Probe 7, 300 K\r\nBEGIN\r\n0.5 1.25\r\n1 2.5\r\n2 5\r\n10 25\r\n";

}  // namespace datenbild_tests
