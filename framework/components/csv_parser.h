#pragma once
// Reads comma- or tab-separated sheets: a sheet is a list of rows, a row a list of cells. A quoted
// cell may hold delimiters, line breaks and doubled quotes. Cells never keep the carriage return of
// a "\r\n" line end.
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace framework {

class CSVParser {
 public:
  enum class Delimiter { Comma = 0, Tab = 1 };
  using Row = std::vector<std::string>;
  using Sheet = std::vector<Row>;

  static const std::map<Delimiter, char>& Delimiters();

  // The file as UTF-8 text; a file that cannot be read is logged and gives an empty sheet.
  static Sheet LoadFromPath(const std::string& path, Delimiter delimiter);
  static Sheet LoadFromString(std::string_view data, Delimiter delimiter) { return Parse(data, delimiter); }
  static Sheet Parse(std::string_view data, Delimiter delimiter);
};

}  // namespace framework
