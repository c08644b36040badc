/*
 * Shows a bubble's text for the length of one animation: ShowWords fills and starts it, and the
 * event named OnAnimationEnd clears and hides it.
 */
#include "battle/widgets/WordsController.h"

#include "engine/anim/Animator.h"
#include "engine/base/GameObject.h"
#include "engine/base/ReferenceMap.h"
#include "engine/ui/Text.h"

void WordsController::ShowWords(std::string words) {
    if (engine::Text* text = WordsText.Get())
        text->SetText(std::move(words));
    // OnAnimationEnd left this object inactive, so it is activated again before its animation is
    // started.
    Owner().SetActive(true);
    if (auto* animator = Owner().GetComponent<engine::Animator>())
        animator->Play("ShowWords");
}

void WordsController::OnAnimationEnd() {
    if (engine::Text* text = WordsText.Get())
        text->SetText("");
    Owner().SetActive(false);
}

bool WordsController::OnAnimationEvent(std::string_view method) {
    if (method != "OnAnimationEnd")
        return false;
    OnAnimationEnd();
    return true;
}

void WordsController::RemapReferences(const engine::ReferenceMap& map) {
    WordsText = map.Remap(WordsText);
}
