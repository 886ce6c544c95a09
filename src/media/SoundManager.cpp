/*
 * Turns a button type or an incoming ring into one clip on a single audio source. Initiate finds
 * or adds that source and fills m_byButtonType with built-in choices, then LoadFromPack loads the
 * clip fields and may point types at other effects. PlaySound goes from type to Effect to clip,
 * PlayRing asks Ringtones for its clip, and both end in Play, which sets the mixer group and
 * looping before it starts or stops the source. A clip that could not be loaded travels as null
 * down to Play, where it means silence.
 */
#include "media/SoundManager.h"

#include <algorithm>
#include <iterator>

#include <fmt/format.h>

#include "data/DataManager.h"
#include "data/DataUser.h"
#include "media/Ringtones.h"
#include "media/SoundCatalogue.h"
#include "platform/core/GameObject.h"

namespace brondel {

// The built-in choice, used to seed the map and again by PlaySound for a type the map lacks. A
// type without a case of its own sounds as click.
SoundManager::Effect SoundManager::DefaultEffect(ButtonType type) {
    switch (type) {
    case ButtonType::endCall: return Effect::endCall;
    case ButtonType::message: return Effect::message;
    case ButtonType::ring: return Effect::ring;
    case ButtonType::sendMessage: return Effect::sendMessage;
    case ButtonType::longEndCall: return Effect::longEndCall;
    case ButtonType::typing: return Effect::typingList;
    case ButtonType::WrongAns: return Effect::wrongAns;
    case ButtonType::RightAns: return Effect::rightAns;
    case ButtonType::Conffeti: return Effect::conffeti;
    default: return Effect::click;
    }
}

void SoundManager::Initiate() {
    engine().DontDestroyOnLoad(gameObject());
    auto* source = gameObject().GetComponent<platform::AudioSourceComponent>();
    // A source already on the object is reused, because sharing one source is what lets a new
    // effect cut off the previous one.
    if (!source) source = &gameObject().AddComponent<platform::AudioSourceComponent>();
    audio = source->SelfRef<platform::AudioSourceComponent>();
    // The defaults go in before the pack is read. LoadFromPack returns early on several paths and
    // skips bad entries, and whatever it leaves alone keeps the value set here.
    for (ButtonType type : kAllButtonTypes) m_byButtonType[type] = DefaultEffect(type);
    LoadFromPack();
}

void SoundManager::LoadFromPack() {
    const SoundCatalogue catalogue(engine(), "SoundManager");
    const std::optional<nlohmann::json> json = catalogue.Read("SoundManager");
    if (!json) return;
    static constexpr std::pair<std::string_view, Effect> kFields[] = {
        {"click", Effect::click},
        {"endCall", Effect::endCall},
        {"message", Effect::message},
        {"ring", Effect::ring},
        {"sendMessage", Effect::sendMessage},
        {"longEndCall", Effect::longEndCall},
        {"wrongAns", Effect::wrongAns},
        {"rightAns", Effect::rightAns},
        {"conffeti", Effect::conffeti},
        {"typingList", Effect::typingList},
    };
    // Pairs with kFields by index, so both must keep the same order: slots[3] is ring because
    // kFields[3] is. The typingList entry stands last in kFields, past the end of this array,
    // since it is a list and is loaded separately below.
    platform::AudioClipPtr* slots[] = {&click, &endCall, &message, &ring, &sendMessage, &longEndCall, &wrongAns, &rightAns, &conffeti};
    for (size_t i = 0; i < std::size(slots); ++i) {
        const std::string field(kFields[i].first);
        if (!json->contains(field)) {
            Log().Error("[SoundManager] The catalogue has no {} clip; that effect stays silent.", field);
            continue;
        }
        *slots[i] = catalogue.Clip((*json)[field], field);
    }
    // Clips that fail to load are left out rather than stored as null, so typingList may be
    // shorter than the JSON array and ClipOf can return any element unchecked.
    if (const auto typing = json->find("typingList"); typing != json->end() && typing->is_array()) {
        for (size_t i = 0; i < typing->size(); ++i)
            if (auto clip = catalogue.Clip((*typing)[i], fmt::format("typingList[{}]", i))) typingList.push_back(std::move(clip));
    } else {
        Log().Error("[SoundManager] The catalogue has no typingList; typing stays silent.");
    }
    const auto byType = json->find("byButtonType");
    // The mapping is optional: without it the defaults from Initiate stand and nothing is logged.
    if (byType == json->end()) return;
    if (!byType->is_object()) {
        Log().Error("[SoundManager] byButtonType is not an object; the built-in sounds of the buttons are used.");
        return;
    }
    for (const auto& [typeName, fieldValue] : byType->items()) {
        const std::optional<ButtonType> type = ButtonTypeFromName(typeName);
        if (!type) {
            Log().Error("[SoundManager] byButtonType names the unknown ButtonType \"{}\"; it is skipped.", typeName);
            continue;
        }
        // A value that is not a string is turned into its JSON text, so a number 3 becomes "3",
        // matches no field and is reported below instead of throwing in get.
        const std::string field = fieldValue.is_string() ? fieldValue.get<std::string>() : fieldValue.dump();
        const auto known = std::find_if(std::begin(kFields), std::end(kFields), [&](const auto& f) { return f.first == field; });
        if (known == std::end(kFields)) {
            Log().Error("[SoundManager] byButtonType gives {} the unknown sound \"{}\"; it keeps its built-in sound.", typeName, field);
            continue;
        }
        m_byButtonType[*type] = known->second;
    }
}

platform::AudioClipPtr SoundManager::ClipOf(Effect effect) {
    switch (effect) {
    case Effect::click: return click;
    case Effect::endCall: return endCall;
    case Effect::message: return message;
    case Effect::ring: return ring;
    case Effect::sendMessage: return sendMessage;
    case Effect::longEndCall: return longEndCall;
    case Effect::wrongAns: return wrongAns;
    case Effect::rightAns: return rightAns;
    case Effect::conffeti: return conffeti;
    case Effect::typingList:
        // The distribution includes both bounds, hence size() - 1 as the upper one. On an empty
        // list that subtraction would wrap to a huge index, so this test has to come first.
        if (typingList.empty()) return nullptr;
        return typingList[std::uniform_int_distribution<size_t>(0, typingList.size() - 1)(m_random.For(engine()))];
    }
    return nullptr;
}

void SoundManager::PlaySound(ButtonType type) {
    const auto mapped = m_byButtonType.find(type);
    const Effect effect = mapped == m_byButtonType.end() ? DefaultEffect(type) : mapped->second;
    platform::AudioClipPtr clip = ClipOf(effect);
    // The insert succeeds once per type, so repeated presses of a silent button log a single
    // warning. Without a source nothing could sound anyway, and the type is not marked as
    // reported.
    if (!clip && audio && m_reportedMissing.insert(type).second)
        Log().Warning("[SoundManager] No clip for ButtonType {}; the click is silent.", ButtonTypeName(type));
    Play(effect, std::move(clip), nullptr);
}

void SoundManager::PlayRing(int look) {
    platform::AudioClipPtr clip = Ringtones::Of(engine()).ClipFor(look);
    // The pack's ring clip stands in when Ringtones has none for this look; if that is null too,
    // Play logs it under the name "ring".
    if (!clip) clip = ring;
    Play(Effect::ring, std::move(clip), "ring");
}

void SoundManager::Play(Effect effect, platform::AudioClipPtr clip, const char* what) {
    platform::AudioSourceComponent* source = audio.Get();
    if (!source) return;
    source->SetGroup(effect == Effect::ring ? platform::AudioGroup::Ring : platform::AudioGroup::Effects);
    // Looping is cleared before the null check so that a ring's loop flag does not stay on the
    // source when the new effect has no clip.
    source->SetLoop(false);
    if (!clip) {
        if (what) Log().Warning("[SoundManager] No clip for the {}; it is silent.", what);
        // Silence replaces the sound playing as a clip would, so a ring cannot outlast
        // the press that was meant to end it.
        source->Stop();
        return;
    }
    source->SetLoop(effect == Effect::ring);
    source->SetClip(std::move(clip));
    source->Play();
}

void SoundManager::StopSound() {
    if (auto* source = audio.Get()) source->Stop();
}

}  // namespace brondel
