#pragma once

namespace tavrik::textRoom {

// The room a text from outside (a server's record, a name someone typed) takes in a card, a row
// or a heading. Such a text may be a word or ten thousand characters: it is wrapped to at most a
// few lines by where it stands and cut with an ellipsis, and the whole of it goes to its tool tip
// and its accessible name. A state or status shown beside it keeps its own width (up to
// stateShare of the row), so a long name never squeezes "Connected" into a column of syllables,
// and a long status never cuts the name beside it to a letter or two.

// A name or a value on a line of its own: a model, a code, a recipient, a status.
inline constexpr int nameLines = 1;
// The title of a card or of a row, a heading.
inline constexpr int titleLines = 2;
// A description, an instruction, a fact, an answer: a passage in a card.
inline constexpr int passageLines = 3;

// The most of a row's width the state beside a text may take.
inline constexpr double stateShare = 0.4;

struct Split
{
    int text = 0;
    int state = 0;
};

// How a row `width` wide shares its room between a text and the state beside it, `gap` apart:
// the state keeps the width it needs (`stateWidth`) up to its share, the text takes the rest.
// A row without a state (stateWidth 0) is the text's alone.
Split split(int width, int stateWidth, int gap);

} // namespace tavrik::textRoom
