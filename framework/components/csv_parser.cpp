/*
 * Splits delimited text into rows of cells in one pass, character by character. Two flags hold the
 * state: quoted means inside a quoted section, and quotePending means a quote was just seen there
 * and the next character decides its meaning. LoadFromPath only reads the file and hands its text
 * to Parse.
 */
#include "framework/components/csv_parser.h"

#include <fstream>
#include <sstream>

#include "engine/core/log.h"
#include "engine/core/string_format.h"

namespace framework {

const std::map<CSVParser::Delimiter, char>& CSVParser::Delimiters() {
  static const std::map<Delimiter, char> delimiters{{Delimiter::Comma, ','}, {Delimiter::Tab, '\t'}};
  return delimiters;
}

CSVParser::Sheet CSVParser::LoadFromPath(const std::string& path, Delimiter delimiter) {
  // Binary mode passes line ends through unchanged; Parse normalises them itself.
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    engine::Log::Error(engine::Format("CSV file {0} could not be read", path));
    return {};
  }
  std::ostringstream text;
  text << file.rdbuf();
  return Parse(text.str(), delimiter);
}

CSVParser::Sheet CSVParser::Parse(std::string_view data, Delimiter delimiter) {
  // A delimiter value absent from the map makes at() throw.
  const char separator = Delimiters().at(delimiter);
  Sheet sheet;
  Row row;
  std::string cell;
  bool quoted = false;
  bool quotePending = false;
  const auto endCell = [&] {
    // Every line ends in "\r\n" once normalised; the carriage return belongs to no cell.
    if (!cell.empty() && cell.back() == '\r') cell.pop_back();
    row.push_back(std::move(cell));
    // A moved-from string has no guaranteed content, so it is cleared before reuse.
    cell.clear();
  };
  for (size_t i = 0; i < data.size(); ++i) {
    char c = data[i];
    // Lone "\r" and lone "\n" count as "\r\n" line breaks.
    if (c == '\r') {
      if (i + 1 < data.size() && data[i + 1] == '\n') ++i;
      c = '\n';
    }
    if (!quoted) {
      if (c == separator) {
        endCell();
      } else if (c == '"') {
        // A quote opens a quoted section anywhere in a cell: ab"c,d" reads as the single cell
        // abc,d.
        quoted = true;
      } else if (c == '\n') {
        endCell();
        sheet.push_back(std::move(row));
        row.clear();
      } else {
        cell += c;
      }
    } else if (!quotePending) {
      if (c == '"')
        quotePending = true;
      else
        cell += c == '\n' ? std::string("\r\n") : std::string(1, c);
    } else {
      quotePending = false;
      // A second quote stands for a literal one: "a""b" gives a"b.
      if (c == '"') {
        cell += '"';
      } else if (c == separator) {
        quoted = false;
        endCell();
      } else {
        // The closing quote: this character (the line break's carriage return) is dropped.
        quoted = false;
        if (c == '\n') {
          endCell();
          sheet.push_back(std::move(row));
          row.clear();
        }
      }
    }
  }
  // Keeps a last line that has no line break; after "a,b\n" both are empty and no extra row
  // appears.
  if (!row.empty() || !cell.empty()) {
    endCell();
    sheet.push_back(std::move(row));
  }
  return sheet;
}

}  // namespace framework
