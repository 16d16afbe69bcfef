/*
 * Turns an icon number into a sprite on the object's renderer, with the theme and level read from
 * the game manager on each draw. A missing manager, config, renderer or list leaves the current
 * sprite as it was.
 */
#include "core/CardImage.h"

#include <vector>

#include "core/CardIconConfig.h"
#include "core/GameManager.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/GameObject.h"

namespace om {

CardImage::CardImage(const CardImage& other)
    : Cloneable<CardImage>(other), iconConfig(other.iconConfig), imageNumber(other.imageNumber) {}

void CardImage::Awake() {
    if (gameObject)
        spriteRenderer = gameObject->GetComponent<SpriteRenderer>();
}

void CardImage::SetImageNumber(int number) {
    imageNumber = number;
    UpdateView(number);
}

void CardImage::UpdateView(int number) {
    // The board may number an icon before the engine has woken the clone (inactive parents).
    if (!spriteRenderer && gameObject)
        spriteRenderer = gameObject->GetComponent<SpriteRenderer>();
    GameManager* gm = GameManager::Instance();
    if (!gm || !iconConfig || !spriteRenderer)
        return;
    const std::vector<Sprite>* list = iconConfig->ListForLevel(gm->gameIcon, gm->gameLevel);
    if (!list)
        return;
    // Number 0, the default before any SetImageNumber, is rejected here too, so the index below
    // cannot go under zero.
    if (number < 1 || number > static_cast<int>(list->size()))
        return;
    spriteRenderer->sprite = (*list)[static_cast<size_t>(number - 1)];
}

std::string CardImage::Report() const {
    return "ImageNumber=" + std::to_string(imageNumber);
}

}  // namespace om
