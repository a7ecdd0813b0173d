// panel_listing.h - the bench's --list of a panel file: its windows, each with its background and
// units, and each gauge with its place and how the bench shows it, read without running anything.
#pragma once

#include <string>

// `gaugesOption` as --gauges gives it ("" for the panel kind's own folder). False, with `error`, when
// the panel file cannot be read as the bench reads it.
bool ListPanel(const std::string& path, const std::string& gaugesOption, std::string& text, std::string& error);
