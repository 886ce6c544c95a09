#pragma once

#include <concepts>
#include <type_traits>

#include "data/CatalogueTypes.h"

namespace brondel {

// Whether an authored catalogue may leave an asset field null.
enum class Nullable { No, Yes };

// The one list of each catalogue entry's fields, in stored order, walked by every reader
// and writer of them: the content pack loader and the saved user record. A visitor offers
// `Field(name, member)` for each member kind (with a `Nullable` for asset fields that
// catalogues may leave empty) and `Table(name, ref, table)` for a conversation's nested
// question and answer tables, which the saved record keeps as references only.
template <typename Entry, typename T>
concept EntryOf = std::same_as<std::remove_const_t<Entry>, T>;

template <typename V, EntryOf<CharacterConfig> C>
void VisitFields(V& v, C& c) {
    v.Field("nameCharacter", c.nameCharacter);
    v.Field("index", c.index);
    v.Field("isLocked", c.isLocked);
    v.Field("icon", c.icon);
    v.Field("ImageCharacter", c.ImageCharacter);
    v.Field("clip", c.clip);
    v.Field("nameVideo", c.nameVideo);
    v.Field("isClone", c.isClone);
}

template <typename V, EntryOf<CharConversation> C>
void VisitFields(V& v, C& c) {
    v.Field("index", c.index);
    v.Field("avatar", c.avatar);
    v.Field("name", c.name);
    v.Field("isLock", c.isLock);
    v.Table("answer", c.answerRef, c.answer);
    v.Table("question", c.questionRef, c.question);
}

template <typename V, EntryOf<VideoData> C>
void VisitFields(V& v, C& c) {
    v.Field("index", c.index);
    v.Field("gameMode", c.gameMode);
    v.Field("coverImage", c.coverImage, Nullable::Yes);
    v.Field("AlfabitClips", c.AlfabitClips, Nullable::Yes);
    v.Field("youtubeURL", c.youtubeURL);
    v.Field("isLock", c.isLock);
    v.Field("isWatched", c.isWatched);
    v.Field("isPreview", c.isPreview);
}

template <typename V, EntryOf<QuestionItem> C>
void VisitFields(V& v, C& c) {
    v.Field("Id", c.Id);
    v.Field("Question", c.Question);
}

template <typename V, EntryOf<AnswerItem> C>
void VisitFields(V& v, C& c) {
    v.Field("Id", c.Id);
    v.Field("Answer", c.Answer);
}

template <typename V, EntryOf<Selfie> C>
void VisitFields(V& v, C& c) {
    v.Field("index", c.index);
    v.Field("selfieImage", c.selfieImage);
    v.Field("isLocked", c.isLocked);
}

template <typename V, EntryOf<GuessContent> C>
void VisitFields(V& v, C& c) {
    v.Field("index", c.index);
    v.Field("audioClip", c.audioClip);
    v.Field("videoClip", c.videoClip, Nullable::Yes);
    v.Field("answerImg", c.answerImg);
    v.Field("nameVideo", c.nameVideo);
    v.Field("nameCharacter", c.nameCharacter);
}

template <typename V, EntryOf<PopUpMessItem> C>
void VisitFields(V& v, C& c) {
    v.Field("Id", c.Id);
    v.Field("Message", c.Message);
}

template <typename V, EntryOf<LetterBorderItem> C>
void VisitFields(V& v, C& c) {
    v.Field("isLock", c.isLock);
    v.Field("id", c.id);
    v.Field("letterBoderSprite", c.letterBoderSprite);
    v.Field("icon", c.icon);
}

template <typename V, EntryOf<EnvelopeItem> C>
void VisitFields(V& v, C& c) {
    v.Field("id", c.id);
    v.Field("envelopeSprite", c.envelopeSprite);
    v.Field("flyEnvelopeSprite", c.flyEnvelopeSprite);
    v.Field("isLock", c.isLock);
}

}  // namespace brondel
