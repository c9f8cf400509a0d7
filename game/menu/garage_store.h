#pragma once
// Reading a garage car's stored tuning back: values and upgrade levels from an older or damaged
// install are held to what the garage can show and sell.

#include <string>
#include <vector>

// A stored float that is not a number reads as `fallback` (with a log line): the bar and the
// "+" step need a number.
float storedFloat(const std::string& key, float fallback);

// A level is an index into the track's price table, or -1 for no step bought (the default). One
// beyond the table is held at the last level, so nothing bought is offered again; one below -1
// reads as -1. The store is left as it is.
int storedLevel(const std::string& key, const std::vector<int>& prices);
