#pragma once

#include "core/json/rows_asked.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>
#include <vector>

namespace tavrik {

// Reads a reply as its text arrives, a piece at a time, and leaves out of it the rows of its
// lists that nobody asked for (RowsAsked): the rows past those asked for are only counted and
// checked, never built, so that a server sending thousands of rows where a page was asked for
// costs neither the time to build them nor a long stall at the end. What it gives is the text
// without those rows, whose reading gives what the whole reading of the text, cut as RowsAsked
// cuts it, gives. Only a text it reads with certainty is given: one object, every value plainly
// valid JSON (escapes, numbers, UTF-8 and nesting within what the whole reading surely takes);
// anything else (a page that is not JSON, a body cut short, a number the whole reading might
// refuse) is left to the whole reading, which then decides as it always has.
class JsonRowStream
{
public:
    using Rows = RowsAsked::Rows;

    struct Read
    {
        QByteArray text;      // the reply without the rows past those kept
        RowsAsked::Held held; // the rows each place's list held
    };

    explicit JsonRowStream(RowsAsked asked);

    // The next piece of the text.
    void append(QByteArrayView piece);
    // Once the whole text was appended: what was read, if the text was read with certainty.
    std::optional<Read> finish() const;

private:
    enum class Mode {
        beforeRoot,
        value,      // a value (or, first in a list, its end)
        afterValue, // a comma or the end of the container
        key,        // a key (or, first in an object, its end)
        colon,
        string,
        number,
        literal,
        afterRoot,
        lost, // left to the whole reading
    };
    enum class NumberPart {
        start,
        minus,
        zero,
        integer,
        point,
        fraction,
        exponent,
        exponentSign,
        exponentDigits
    };

    void step(qsizetype &at);
    void stepString(qsizetype &at);
    bool stepEscape(char c);
    bool stepUtf8(unsigned char c);
    bool stepNumber(char c);
    // Where a value starts: counts a row of a place's list, and follows the places inward.
    void beginValue(qsizetype at);
    void open(char bracket, qsizetype at);
    void close(char bracket, qsizetype at);
    // A value ended just before `end`, in the container now innermost.
    void valueDone(qsizetype end);
    void endNumber(qsizetype at);
    void startCapture(qsizetype at);
    QByteArray takeCapture(qsizetype end);
    void keyDone(qsizetype end);
    void rowDone(qsizetype end);
    // The text from here on is left out, or kept again.
    void leaveOut(qsizetype at);
    void keepFrom(qsizetype at);
    // Whether a place's path goes on past `path`.
    bool leadsToPlace(const QStringList &path) const;
    void lose() { m_mode = Mode::lost; }

    const RowsAsked m_asked;

    Mode m_mode = Mode::beforeRoot;
    QByteArrayView m_piece;   // the piece being read
    std::vector<char> m_open; // the brackets of the containers open
    bool m_first = false;     // just after an opening bracket
    bool m_inKey = false;     // the string read is a key

    // The containers open on the way to a place: the objects whose path leads to one (the keys
    // to the innermost in m_path) and, innermost, a place's list. The first m_onPath of m_open.
    qsizetype m_onPath = 0;
    QStringList m_path;
    // The member whose value comes next in the innermost object on the path: the place whose
    // path it is, whether it leads on to a place, its key.
    qsizetype m_memberPlace = -1;
    bool m_memberLeads = false;
    QString m_memberKey;
    // The container about to open: a place's list, or an object on the way to one.
    enum class Entering { nothing, list, object };
    Entering m_entering = Entering::nothing;
    qsizetype m_list = -1;    // the place whose list is open
    qsizetype m_listRows = 0; // the rows it held so far

    // Inside a string: an escape begun, the hex digits of a \u left and its value, the high
    // surrogate whose low half must follow ("\" then "u"), the bytes of a UTF-8 character left.
    bool m_escape = false;
    int m_hexLeft = 0;
    char32_t m_hex = 0;
    char32_t m_highHalf = 0;
    int m_lowHalfStep = 0;
    int m_utf8Left = 0;
    char32_t m_utf8 = 0;
    char32_t m_utf8Least = 0;

    NumberPart m_number = NumberPart::start;
    int m_mantissaDigits = 0;
    int m_exponentDigits = 0;
    const char *m_literal = nullptr;

    // The text of a key on the path, gathered across pieces.
    bool m_capturing = false;
    QByteArray m_captured;
    qsizetype m_captureFrom = 0;
    bool m_keyEscaped = false;

    // The text kept, and where in the piece being read it goes on (while not left out).
    QByteArray m_kept;
    qsizetype m_keptFrom = 0;
    bool m_leavingOut = false;
    RowsAsked::Held m_held;
};

} // namespace tavrik
