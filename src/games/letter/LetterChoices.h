#pragma once

#include <functional>
#include <memory>
#include <string>

#include "data/CatalogueTypes.h"
#include "framework/EventDispatcher.h"
#include "framework/Prefab.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Subscription.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace brondel::letter {

// Tiles carry this tag, so a swipe that ends on a list scrolls the list and leaves the page.
inline constexpr const char* kScrollListElement = "ScrollListElement";

// A border tile: shows the border's icon; a press hands the border picture to the list.
class ChoseBorder : public platform::Component {
    DECLARE_COMPONENT("Brondel.Letter.ChoseBorder")
public:
    platform::Ref<platform::Button> button;
    LetterBorderItem item;
    platform::Ref<platform::Image> borderImage;
    std::function<void(const std::string& sprite)> onChosen;

    ChoseBorder& InitData(const LetterBorderItem& entry);

protected:
    void Start() override;

private:
    platform::Subscription m_click;
};

// The tiles of the border catalogue, in catalogue order, under `tfContent`.
class BorderList : public platform::Component {
    DECLARE_COMPONENT("Brondel.Letter.BorderList")
public:
    std::shared_ptr<LetterBorder> letterBorder;
    PrefabRef itemBorder;
    platform::Ref<platform::GameObject> tfContent;
    // What a tile press does with its border picture (the letter takes it).
    std::function<void(const std::string& sprite)> onBorderChosen;

    void OnInit();
};

// An envelope tile: a press posts ChangeEnvelope with its entry.
class ChoseEnvelope : public platform::Component {
    DECLARE_COMPONENT("Brondel.Letter.ChoseEnvelope")
public:
    platform::Ref<platform::Button> button;
    EnvelopeItem item;
    platform::Ref<platform::Image> envelopImage;

    ChoseEnvelope& InitData(const EnvelopeItem& entry);

protected:
    void Start() override;

private:
    platform::Subscription m_click;
};

class EnvelopeList : public platform::Component {
    DECLARE_COMPONENT("Brondel.Letter.EnvelopeList")
public:
    std::shared_ptr<CustomEnvelope> customEnvelope;
    PrefabRef itemEnvelope;
    platform::Ref<platform::GameObject> tfContent;

    void OnInit() { SetupButtonData(); }
    void SetupButtonData();
};

// The envelope on the send page; follows ChangeEnvelope.
class Envelop : public platform::Component {
    DECLARE_COMPONENT("Brondel.Letter.Envelop")
public:
    platform::Ref<platform::Image> customEnvelopeImg;

protected:
    void Start() override;

private:
    platform::Subscription m_change;
};

// The envelope that flies away; follows ChangeEnvelope with the flying picture.
class FlyingLetter : public platform::Component {
    DECLARE_COMPONENT("Brondel.Letter.FlyingLetter")
public:
    platform::Ref<platform::Image> customFlyEnvelopeImg;

protected:
    void Start() override;

private:
    platform::Subscription m_change;
};

}  // namespace brondel::letter
