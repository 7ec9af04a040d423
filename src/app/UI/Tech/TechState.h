#pragma once
#include <string>

namespace harbor {

class TechSheet;

// Where a tech stands for the player, worked out afresh from the tech state at each redraw.
enum class TechState {
    Researched,
    // Not researched, and of a later period than `period` or behind a pre-tech not yet researched.
    Locked,
    InResearch,
    Open,
};

// In that order of precedence: a locked tech the server reports in research still reads locked.
TechState techStateOf(const TechSheet& tech, int period);
// Whether the tech's pre-tech, if it has one, is not researched yet.
bool isBehindPreTech(const TechSheet& tech);

// "能使<building>产量增加<n>%" of the tech's building and the whole percent of its bonus.
std::string techAdditionText(const TechSheet& tech);

}  // namespace harbor
