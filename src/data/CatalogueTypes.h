#pragma once

#include <memory>
#include <string>
#include <vector>

#include "data/AssetRef.h"

namespace brondel {

enum class GameMode : int { abc_lore = 0, words = 1 };

struct QuestionItem {
    int Id = 0;
    std::string Question;  // a string-table key
};
struct AnswerItem {
    int Id = 0;
    std::string Answer;  // a string-table key
};
struct Question {
    std::vector<QuestionItem> Data;
};
struct Answer {
    std::vector<AnswerItem> Data;
};

struct CharacterConfig {
    std::string nameCharacter;
    int index = 0;
    bool isLocked = false;
    AssetRef icon;
    AssetRef ImageCharacter;
    std::vector<AssetRef> clip;
    std::string nameVideo;
    bool isClone = false;
};

struct CharConversation {
    int index = 0;
    AssetRef avatar;
    std::string name;
    bool isLock = false;
    AssetRef answerRef;
    AssetRef questionRef;
    std::shared_ptr<const Answer> answer;
    std::shared_ptr<const Question> question;
};

struct VideoData {
    int index = 0;
    GameMode gameMode = GameMode::abc_lore;
    AssetRef coverImage;
    AssetRef AlfabitClips;
    std::string youtubeURL;
    bool isLock = false;
    bool isWatched = false;
    bool isPreview = false;
};

struct Selfie {
    int index = 0;
    AssetRef selfieImage;
    bool isLocked = false;
};

struct GuessContent {
    int index = 0;
    AssetRef audioClip;
    AssetRef videoClip;  // empty: the reveal clip is the downloaded `nameVideo`
    AssetRef answerImg;
    std::string nameVideo;
    std::string nameCharacter;  // string-table key of the name shown under the picture
};

struct PopUpMessItem {
    int Id = 0;
    std::string Message;  // a string-table key
};

struct LetterBorderItem {
    bool isLock = false;
    std::string id;
    AssetRef letterBoderSprite;
    AssetRef icon;
};

struct EnvelopeItem {
    std::string id;
    AssetRef envelopeSprite;
    AssetRef flyEnvelopeSprite;
    bool isLock = false;
};

// Base of every shipped catalogue.
class GameAsset {
public:
    virtual ~GameAsset() = default;
};

namespace detail {
// Lookups by index take the first entry in list order; null when none matches.
template <typename List>
auto FirstWithIndex(List& list, int index) -> decltype(&list.front()) {
    for (auto& entry : list)
        if (entry.index == index) return &entry;
    return nullptr;
}
}  // namespace detail

class ScaryCharacterAsset : public GameAsset {
public:
    std::vector<CharacterConfig> dataList;
    const CharacterConfig* GetConfig(int index) const { return detail::FirstWithIndex(dataList, index); }
    int GetCount() const { return static_cast<int>(dataList.size()); }
};

class CharAsset : public GameAsset {
public:
    std::vector<CharConversation> dataList;
    std::shared_ptr<ScaryCharacterAsset> scaryCharacterAsset;
    const CharConversation* GetData(int index) const { return detail::FirstWithIndex(dataList, index); }

    // Authoring steps, run when the catalogue is prepared, never by the app itself.
    // Conversations take the index and lock of the character whose icon is their avatar.
    void AutoGenIndex();
    void ClearList() { dataList.clear(); }
};

class SelfieAsset : public GameAsset {
public:
    std::vector<Selfie> dataList;
    const Selfie* getImage(int index) const { return detail::FirstWithIndex(dataList, index); }
    int GetCount() const { return static_cast<int>(dataList.size()); }
};

class GuessAsset : public GameAsset {
public:
    std::vector<GuessContent> content;
    const GuessContent* getGuessContentByID(int id) const { return detail::FirstWithIndex(content, id); }
};

class VideoAsset : public GameAsset {
public:
    std::vector<VideoData> dataList;
    // The language code of each sound track of the clips, in track order (the clips speak the
    // level's word in each); empty for clips with one voice.
    std::vector<std::string> voiceTracks;
    VideoData* GetData(int index) { return detail::FirstWithIndex(dataList, index); }
    std::vector<VideoData>& GetListVideo() { return dataList; }
    // Authoring step: each clip's index becomes its list position.
    void AutoGenIndex() {
        for (size_t i = 0; i < dataList.size(); ++i) dataList[i].index = static_cast<int>(i);
    }
};

// Authored tables that scene components reference directly.
class PopUpMessage : public GameAsset {
public:
    std::vector<PopUpMessItem> Data;
};

class LetterBorder : public GameAsset {
public:
    std::vector<LetterBorderItem> Data;
};

class CustomEnvelope : public GameAsset {
public:
    std::vector<EnvelopeItem> data;
};

inline void CharAsset::AutoGenIndex() {
    if (!scaryCharacterAsset) return;
    for (const CharacterConfig& character : scaryCharacterAsset->dataList) {
        if (character.icon.empty()) continue;
        for (CharConversation& conversation : dataList) {
            if (conversation.avatar.path != character.icon.path) continue;
            conversation.index = character.index;
            conversation.isLock = character.isLocked;
        }
    }
}

}  // namespace brondel
