/*
 * Places the panel in the world and hands the score to its required counter.
 */
#include "game/ui/UIBestScorePanel.h"

#include "platform/data/RequiredSetting.h"
#include "platform/scene/Transform.h"

void UIBestScorePanel::Setup(Engine::Vector3 worldPosition, int score) {
    GetTransform().SetPosition(worldPosition);
    Engine::RequireSetting(*this, "scoreCounter", scoreCounter).Init(score);
}
