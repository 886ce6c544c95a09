/*
 * Gives the page sources a short way to the UI manager.
 */
#pragma once

#include "games/letter/Pages.h"
#include "ui/UIManager.h"

namespace brondel::letter {

// Dereferences the instance without a test, so the manager must exist before a page calls this.
inline brondel::UIManager& Pages() { return *brondel::UIManager::Instance(); }

}  // namespace brondel::letter
