// SPDX-License-Identifier: Apache-2.0
// The dictionary's event loop: one event at a time, each handler run to its
// end before the next event is read.
#pragma once

#include <string_view>

#include "app/companion.hpp"
#include "app/events.hpp"
#include "app/view.hpp"

namespace dictionary {

// Returns the address that the site link opens (a build setting).
std::string_view SiteAddress();

// Runs the handler of event: a search for the search box's text changes and
// the two options, the entry of the selected item for the result list, the
// site address for the link; the keys of the search box (hit_keys.hpp), the
// list's copy request and the text size (text_zoom.hpp). Returns false when the program is to end (exit
// button, or a close request after closing the window), true otherwise.
bool HandleEvent(View& view, const Event& event);

// Waits for events and handles them until one ends the program; returns the
// exit status, 0. With a companion, each event goes on to it once handled,
// the one that ends the program included, with window as its window.
int RunEventLoop(View& view, Companion* companion = nullptr, CompanionView* window = nullptr);

}  // namespace dictionary
