#pragma once
// The balance report's levels.csv as the tests read it.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "RunGame.h"

/// levels.csv as one map of column to text per row; a row whose cells do not match the header
/// fails the test that reads it.
inline std::vector<std::map<std::string, std::string>> ReadTable(const std::filesystem::path& file) {
  std::istringstream in(Slurp(file));
  std::string line;
  std::vector<std::string> head;
  std::vector<std::map<std::string, std::string>> rows;
  auto split = [](const std::string& l) {
    std::vector<std::string> cells;
    std::stringstream ss(l);
    for (std::string c; std::getline(ss, c, ',');) cells.push_back(c);
    return cells;
  };
  if (std::getline(in, line)) head = split(line);
  while (std::getline(in, line)) {
    const auto cells = split(line);
    EXPECT_EQ(cells.size(), head.size()) << file << ": " << line;
    std::map<std::string, std::string> row;
    for (size_t i = 0; i < head.size() && i < cells.size(); ++i) row[head[i]] = cells[i];
    rows.push_back(row);
  }
  return rows;
}
