#pragma once
// The template of a new incident, the example that the authoring guide walks through: its
// readable sources and pictures, ready to build, check and replay.

#include <string>
#include <utility>
#include <vector>

namespace tevkit {

struct TemplateFile {
  std::string name;  // beside the others, in the incident's folder
  std::vector<std::uint8_t> bytes;
};

// The questions the template asks, numbered from the first one given.
inline constexpr int kTemplateQuestions = 4;

// The files of the incident NAME (a type prefix, "_" and two characters, as "k32_01"), its
// questions numbered firstQuestion to firstQuestion + 3.
std::vector<TemplateFile> incidentTemplate(const std::string& name, int firstQuestion);

}  // namespace tevkit
