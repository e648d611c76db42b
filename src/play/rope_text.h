// The rope registry's text form: the ids of the registered hooks, in order, as a JSON array.
// It carries the registry across a visit to the shop or the settings room.
//
//   const std::string text = rope_ids_to_text(run_state().rope_hooks);
//   run_state().rope_hooks = rope_ids_from_text(text);   // the same ids, in the same order
#pragma once
#include <string>
#include <vector>

#include "engine/types.h"
#include "play/run_state.h"

std::string rope_ids_to_text(const std::vector<eng::Id>& ids);
// Never throws: text that is no array gives none, and entries that are no id are skipped.
std::vector<eng::Id> rope_ids_from_text(const std::string& text);
