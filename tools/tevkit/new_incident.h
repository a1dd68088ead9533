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

// The files of the incident NAME (a type prefix, "_" and two characters, as "k32_01").
std::vector<TemplateFile> incidentTemplate(const std::string& name);

}  // namespace tevkit
