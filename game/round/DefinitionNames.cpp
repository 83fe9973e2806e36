#include "game/round/DefinitionNames.h"

#include "game/round/Section.h"
#include "platform/data/AssetDatabase.h"

std::string DefinitionName(const Engine::Asset& asset, const char* type) {
    if (!asset.GetAssetPath().empty()) return asset.GetAssetPath();
    return asset.GetName().empty() ? std::string(type) : std::string(type) + " '" + asset.GetName() + "'";
}

std::string SectionName(const Section& section) {
    // Section templates are the roots of their files; the game reads them through the run's
    // database.
    const std::string path = Engine::AssetDatabase::Default().PathOf(&section.GetSceneObject());
    return path.empty() ? "section '" + section.GetObjectName() + "'" : path;
}
