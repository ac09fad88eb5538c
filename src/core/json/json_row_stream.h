#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QJsonArray>
#include <QString>

#include <optional>
#include <vector>

namespace tavrik {

// Reads the list under one member of a JSON object reply ({"data": [...]}) as the reply's text
// arrives, a piece at a time: the first rows a read asked for are parsed, and the rest only
// counted and checked, so that a server sending thousands of rows where a page was asked for
// costs neither the time to build them nor a long stall at the end. What it gives is what the
// whole reading of the text gives. Only a text it reads with certainty is given: one object
// holding the list once, every value plainly valid JSON (escapes, numbers, UTF-8 and nesting
// within what the whole reading surely takes); anything else (a page that is not JSON, a body cut
// short, a list under the key twice, a number the whole reading might refuse) is left to the whole
// reading, which then decides as it always has.
class JsonRowStream
{
public:
    // Which elements count as rows and are kept: objects only, or every element.
    enum class Rows { objects, elements };

    struct Read
    {
        QJsonArray kept;       // the first rows, at most as many as wanted, in the text's order
        qsizetype objects = 0; // the list's elements that are objects
        qsizetype elements = 0;
    };

    JsonRowStream(QString listKey, qsizetype wanted, Rows rows);

    // The next piece of the text.
    void append(QByteArrayView piece);
    // Once the whole text was appended: the list, if the text was read with certainty.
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
    // Where a value starts: counts a row of the list and opens the list itself.
    void beginValue(qsizetype at);
    void open(char bracket);
    void close(char bracket, qsizetype at);
    // A value ended just before `end`, in the container now innermost.
    void valueDone(qsizetype end);
    void endNumber(qsizetype at);
    void startCapture(qsizetype at);
    QByteArray takeCapture(qsizetype end);
    void keyDone(qsizetype end);
    void rowDone(qsizetype end);
    void lose() { m_mode = Mode::lost; }

    const QString m_listKey;
    const qsizetype m_wanted;
    const Rows m_rows;

    Mode m_mode = Mode::beforeRoot;
    QByteArrayView m_piece;    // the piece being read
    std::vector<char> m_open;  // the brackets of the containers open
    bool m_first = false;      // just after an opening bracket
    bool m_inKey = false;      // the string read is a key
    bool m_listMember = false; // the member whose value is read is the list's
    bool m_listOpen = false;
    bool m_listSeen = false;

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

    // The text of a key of the reply object, or of a row kept, gathered across pieces.
    bool m_capturing = false;
    QByteArray m_captured;
    qsizetype m_captureFrom = 0;
    bool m_keyEscaped = false;
    bool m_keepRow = false;

    Read m_read;
};

} // namespace tavrik
