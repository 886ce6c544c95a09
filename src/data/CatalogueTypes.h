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

// Base of every shipped catalogue.
class GameAsset {
public:
    virtual ~GameAsset() = default;
};

class ScaryCharacterAsset : public GameAsset {
public:
    std::vector<CharacterConfig> dataList;
    const CharacterConfig* GetConfig(int index) const {
        for (const auto& entry : dataList)
            if (entry.index == index) return &entry;
        return nullptr;
    }
    int GetCount() const { return static_cast<int>(dataList.size()); }
};

class CharAsset : public GameAsset {
public:
    std::vector<CharConversation> dataList;
    std::shared_ptr<ScaryCharacterAsset> scaryCharacterAsset;
    const CharConversation* GetData(int index) const {
        for (const auto& entry : dataList)
            if (entry.index == index) return &entry;
        return nullptr;
    }
};

class VideoAsset : public GameAsset {
public:
    std::vector<VideoData> dataList;
    VideoData* GetData(int index) {
        for (auto& entry : dataList)
            if (entry.index == index) return &entry;
        return nullptr;
    }
    std::vector<VideoData>& GetListVideo() { return dataList; }
};

}  // namespace brondel
