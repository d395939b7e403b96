#pragma once

#include <fmt/format.h>

#include <vector>

#include "net/api/records/card.h"
#include "sandbox/server/handlers/collection.h"
#include "support/sandbox_host.h"

// Three own decks of each commander, the first unfinished, so that the partner screens leave it out
// and the own-deck view's pages are not the deck numbers: "Deck 2" is page 0, "Deck 3" page 1.
// "Deck 2" is the one in use.
inline void leaveOutTheFirstDecks(SandboxHost& server) {
  server.edit([](sandbox::Call& call) {
    auto& decks = call.state<sandbox::Collection>().decks;
    std::vector<Ptr<proto::DeckInfo>> later;
    for (const auto& deck : decks) {
      for (const int8_t idx : {1, 2}) {
        auto copy = makePtr<proto::DeckInfo>(*deck);
        copy->idx = idx;
        copy->name = fmt::format("Deck {}", idx + 1);
        if (idx == 2) copy->is_active = copy->is_rental = 0;
        later.push_back(copy);
      }
      deck->is_active = deck->is_rental = 0;
      deck->card_uniqid.back() = 0;
    }
    decks.insert(decks.end(), later.begin(), later.end());
  });
}
