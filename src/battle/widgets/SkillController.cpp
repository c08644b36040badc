/*
 * Drives the skill button's visibility and its cost text through handles looked up at each call,
 * so a widget that cannot be found is skipped.
 */
#include "battle/widgets/SkillController.h"

#include "engine/base/GameObject.h"
#include "engine/base/ReferenceMap.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/util/NumberText.h"

void SkillController::SetSkillButtonActive(bool b) {
    if (engine::Button* button = SkillButton.Get())
        button->Owner().SetActive(b);
}

void SkillController::SetConsumeEnegry(int consumeEnegry) {
    engine::Text* text = ConsumeEnegry.Get();
    if (!text)
        return;
    // Activated on every call, so a cost text hidden earlier appears again with its number.
    text->Owner().SetActive(true);
    text->SetText(engine::FormatInt(consumeEnegry));
}

void SkillController::RemapReferences(const engine::ReferenceMap& map) {
    SkillImage = map.Remap(SkillImage);
    SkillButton = map.Remap(SkillButton);
    ConsumeEnegry = map.Remap(ConsumeEnegry);
}
