#pragma once
// How set-up errors name the data at fault, so that a message points at what to edit: a
// definition asset by its file under the assets folder, a section by its template's file; data
// made in code has no file and is named by its type and name instead.

#include <string>

#include "platform/core/Asset.h"

class Section;

/// "defs/CoreDef.json", or "CoreDef 'Core'" (or just "CoreDef" when unnamed) for an asset made in
/// code.
std::string DefinitionName(const Engine::Asset& asset, const char* type);
/// "templates/sections/Maze.json", or "section 'Maze'" for a template made in code.
std::string SectionName(const Section& section);
