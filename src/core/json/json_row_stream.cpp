/*
 * Checks a JSON text while it arrives in pieces and cuts it down on the way: in the lists found at
 * the asked paths, rows beyond the wanted number are counted but not kept. append drives a state
 * machine whose state outlives the piece, so a key, number, escape or character may be split
 * between two calls. m_open holds the open brackets, and m_onPath tells how many of them, from the
 * root inward, lead to an asked list; when the two sizes agree, the scan stands directly inside
 * the innermost such container. Text that is broken, or that readers might take differently, ends
 * in the lost mode, which drops what was kept. finish gives the shortened text and the row counts
 * once the root object has closed.
 */
#include "core/json/json_row_stream.h"

#include "core/json/json_value_text.h"

#include <utility>

namespace tavrik {

namespace {

// Well within the whole reading's limit (1,024 levels, with the list it wraps the text in).
constexpr qsizetype deepestNesting = 1000;
// Numbers the whole reading surely takes: its conversion refuses one beyond what a double holds
// (1e400, 1e-400), so only those well inside that range are read here.
constexpr int mostMantissaDigits = 100;
// With 100 mantissa digits, the largest number let through stays below 1e199 and the smallest
// nonzero one is 1e-198. Leading zeros count as digits, so 1e007 is refused too.
constexpr int mostExponentDigits = 2;

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The value of a hex digit in either case, such as 11 for b or B; -1 for other characters.
int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// A character every reading takes: no surrogate, no noncharacter, within Unicode.
bool isPlainCharacter(char32_t c)
{
    return c <= 0x10FFFF && !(c >= 0xD800 && c <= 0xDFFF) && (c & 0xFFFE) != 0xFFFE &&
           !(c >= 0xFDD0 && c <= 0xFDEF);
}

} // namespace

// The counts are sized from m_asked because the parameter has been moved from by then. Each place
// has its own entry, in the order of the places.
JsonRowStream::JsonRowStream(RowsAsked asked)
    : m_asked(std::move(asked))
    , m_held(m_asked.places.size())
{
}

void JsonRowStream::append(QByteArrayView piece)
{
    m_piece = piece;
    qsizetype at = 0;
    // A step may leave the position where it is and only change the mode, so that the next mode
    // reads the same character.
    while (at < piece.size() && m_mode != Mode::lost)
        step(at);
    // The view is used only during this call; whatever is needed later is copied below.
    m_piece = QByteArrayView();
    if (m_mode == Mode::lost) {
        m_kept = QByteArray();
        return;
    }
    // A key cut by the end of the piece: its first part is saved, and the rest is taken from the
    // start of the next piece.
    if (m_capturing) {
        m_captured.append(piece.sliced(m_captureFrom));
        m_captureFrom = 0;
    }
    // Copies what follows the last cut in this piece. While rows are being left out, nothing is
    // copied.
    if (!m_leavingOut)
        m_kept.append(piece.sliced(m_keptFrom));
    m_keptFrom = 0;
}

std::optional<JsonRowStream::Read> JsonRowStream::finish() const
{
    // A text that stops inside the root, or before it, gives nothing.
    if (m_mode != Mode::afterRoot)
        return std::nullopt;
    return Read{m_kept, m_held};
}

void JsonRowStream::step(qsizetype &at)
{
    const char c = m_piece[at];
    switch (m_mode) {
    // Only an object is taken as the root; a list or a scalar there is refused.
    case Mode::beforeRoot:
        if (isSpace(c))
            ++at;
        else if (c == '{')
            open(c, at++);
        else
            lose();
        return;
    case Mode::value:
        if (isSpace(c)) {
            ++at;
            return;
        }
        // A list may close here only while it is empty: a comma or a key clears m_first, so [1,]
        // and {"a":] are refused.
        if (c == ']' && m_first) {
            close(c, at++);
            return;
        }
        // Must come before open: it compares the depth without the new bracket and leaves in
        // m_entering what open is to do.
        beginValue(at);
        if (m_mode == Mode::lost)
            return;
        if (c == '{' || c == '[') {
            open(c, at++);
        } else if (c == '"') {
            m_mode = Mode::string;
            ++at;
        } else if (c == '-' || isDigit(c)) {
            // The character is not consumed; stepNumber reads it again as the first of the number.
            m_mode = Mode::number;
            m_number = NumberPart::start;
            m_mantissaDigits = 0;
            m_exponentDigits = 0;
        } else if (c == 't' || c == 'f' || c == 'n') {
            m_mode = Mode::literal;
            // Points at the next letter expected, so a word split between pieces goes on where it
            // stopped.
            m_literal = c == 't' ? "true" : c == 'f' ? "false" : "null";
        } else {
            lose();
        }
        return;
    case Mode::afterValue:
        if (isSpace(c)) {
            ++at;
        } else if (c == ',') {
            m_mode = m_open.back() == '[' ? Mode::value : Mode::key;
            // After a comma a closing bracket is no longer allowed.
            m_first = false;
            ++at;
        } else if (c == ']' || c == '}') {
            close(c, at++);
        } else {
            lose();
        }
        return;
    case Mode::key:
        if (isSpace(c)) {
            ++at;
        } else if (c == '}' && m_first) {
            close(c, at++);
        } else if (c == '"') {
            m_first = false;
            m_inKey = true;
            m_mode = Mode::string;
            // Only keys of an object on the path are captured. The capture starts at the quote, so
            // the text can be parsed as a JSON string.
            if (qsizetype(m_open.size()) == m_onPath) {
                m_keyEscaped = false;
                startCapture(at);
            }
            ++at;
        } else {
            lose();
        }
        return;
    case Mode::colon:
        if (isSpace(c)) {
            ++at;
        } else if (c == ':') {
            m_mode = Mode::value;
            ++at;
        } else {
            lose();
        }
        return;
    case Mode::string:
        stepString(at);
        return;
    case Mode::number:
        if (stepNumber(c))
            ++at;
        else
            endNumber(at);
        return;
    case Mode::literal:
        if (c != *m_literal) {
            lose();
            return;
        }
        ++at;
        if (*++m_literal == '\0')
            valueDone(at);
        return;
    case Mode::afterRoot:
        if (isSpace(c))
            ++at;
        else
            lose();
        return;
    case Mode::lost:
        return;
    }
}

void JsonRowStream::stepString(qsizetype &at)
{
    while (at < m_piece.size()) {
        const auto c = static_cast<unsigned char>(m_piece[at]);
        // The order of these tests matters: an unfinished character or escape claims the byte
        // first, so an escaped quote does not end the string.
        if (m_utf8Left > 0) {
            if (!stepUtf8(c))
                return lose();
        } else if (m_escape || m_hexLeft > 0 || m_lowHalfStep > 0) {
            if (!stepEscape(char(c)))
                return lose();
        } else if (c == '"') {
            // Moved past the quote first, because keyDone and valueDone take the position after
            // the text.
            ++at;
            if (std::exchange(m_inKey, false)) {
                m_mode = Mode::colon;
                keyDone(at);
            } else {
                valueDone(at);
            }
            return;
        } else if (c == '\\') {
            m_escape = true;
            // Set in values as well, which does no harm: it is cleared when a key is captured and
            // read when that key ends.
            m_keyEscaped = true;
        } else if (c < 0x20) {
            // Taken by some readings and refused by others.
            return lose();
        } else if (c >= 0x80) {
            // The lead byte gives the number of bytes to follow and the least value such a length
            // may write. C0 and C1 could only begin overlong forms, and bytes above F4 would pass
            // 10FFFF.
            if (c >= 0xC2 && c <= 0xDF) {
                m_utf8Left = 1;
                m_utf8 = c & 0x1F;
                m_utf8Least = 0x80;
            } else if (c >= 0xE0 && c <= 0xEF) {
                m_utf8Left = 2;
                m_utf8 = c & 0x0F;
                m_utf8Least = 0x800;
            } else if (c >= 0xF0 && c <= 0xF4) {
                m_utf8Left = 3;
                m_utf8 = c & 0x07;
                m_utf8Least = 0x10000;
            } else {
                return lose();
            }
        }
        ++at;
    }
}

bool JsonRowStream::stepUtf8(unsigned char c)
{
    if ((c & 0xC0) != 0x80)
        return false;
    // Each following byte adds six bits: C3 A9 gives 3, then 3 * 64 + 0x29 = 0xE9.
    m_utf8 = (m_utf8 << 6) | (c & 0x3F);
    if (--m_utf8Left > 0)
        return true;
    // The least value refuses overlong forms: E0 80 80 comes out as 0, below 0x800.
    return m_utf8 >= m_utf8Least && isPlainCharacter(m_utf8);
}

bool JsonRowStream::stepEscape(char c)
{
    if (m_hexLeft > 0) {
        const int digit = hexValue(c);
        if (digit < 0)
            return false;
        m_hex = m_hex * 16 + char32_t(digit);
        if (--m_hexLeft > 0)
            return true;
        if (m_highHalf != 0) {
            // The low half of a pair: together they name one character.
            if (m_hex < 0xDC00 || m_hex > 0xDFFF)
                return false;
            const char32_t pair = 0x10000 + ((m_highHalf - 0xD800) << 10) + (m_hex - 0xDC00);
            m_highHalf = 0;
            return isPlainCharacter(pair);
        }
        if (m_hex >= 0xD800 && m_hex <= 0xDBFF) {
            m_highHalf = m_hex;
            m_lowHalfStep = 1;
            return true;
        }
        // A low half without a high one before it is refused here as a surrogate.
        return isPlainCharacter(m_hex);
    }
    if (m_lowHalfStep == 1) {
        m_lowHalfStep = 2;
        return c == '\\';
    }
    if (m_lowHalfStep == 2) {
        m_lowHalfStep = 0;
        m_hexLeft = 4;
        m_hex = 0;
        return c == 'u';
    }
    m_escape = false;
    switch (c) {
    case '"':
    case '\\':
    case '/':
    case 'b':
    case 'f':
    case 'n':
    case 'r':
    case 't':
        return true;
    case 'u':
        m_hexLeft = 4;
        m_hex = 0;
        return true;
    default:
        return false;
    }
}

bool JsonRowStream::stepNumber(char c)
{
    const bool digit = isDigit(c);
    const bool exponent = c == 'e' || c == 'E';
    // Returns false for a character that does not continue the number, which is no error yet:
    // endNumber decides whether the number was complete. -0.5e+3 passes through minus, zero,
    // point, fraction, exponent, exponentSign and exponentDigits.
    switch (m_number) {
    case NumberPart::start:
    case NumberPart::minus:
        if (c == '-' && m_number == NumberPart::start) {
            m_number = NumberPart::minus;
            return true;
        }
        if (!digit)
            return false;
        ++m_mantissaDigits;
        // A leading zero has its own state, which takes no further digit: in 01 the number ends
        // after the 0, and the 1 is then refused where a comma or bracket is due.
        m_number = c == '0' ? NumberPart::zero : NumberPart::integer;
        return true;
    case NumberPart::zero:
    case NumberPart::integer:
    case NumberPart::fraction:
        if (digit && m_number != NumberPart::zero) {
            ++m_mantissaDigits;
            return true;
        }
        if (c == '.' && m_number != NumberPart::fraction) {
            m_number = NumberPart::point;
            return true;
        }
        if (exponent) {
            m_number = NumberPart::exponent;
            return true;
        }
        return false;
    case NumberPart::point:
        if (!digit)
            return false;
        ++m_mantissaDigits;
        m_number = NumberPart::fraction;
        return true;
    case NumberPart::exponent:
        if (c == '+' || c == '-') {
            m_number = NumberPart::exponentSign;
            return true;
        }
        // The sign is optional, so a digit may follow the e directly.
        [[fallthrough]];
    case NumberPart::exponentSign:
    case NumberPart::exponentDigits:
        if (!digit)
            return false;
        ++m_exponentDigits;
        m_number = NumberPart::exponentDigits;
        return true;
    }
    return false;
}

void JsonRowStream::endNumber(qsizetype at)
{
    // The states in which a number may stop; -, 1., 1e and 1e+ end in others.
    const bool complete = m_number == NumberPart::zero || m_number == NumberPart::integer ||
                          m_number == NumberPart::fraction ||
                          m_number == NumberPart::exponentDigits;
    if (!complete || m_mantissaDigits > mostMantissaDigits ||
        m_exponentDigits > mostExponentDigits) {
        lose();
        return;
    }
    valueDone(at);
}

void JsonRowStream::beginValue(qsizetype at)
{
    const char c = m_piece[at];
    m_first = false;
    // Values deeper than the path, or beside it, are checked for syntax but neither counted nor
    // entered.
    if (qsizetype(m_open.size()) != m_onPath)
        return;
    // Rows are counted when they begin, so the count already includes a row when rowDone runs at
    // its end. Unless all elements are asked for, only objects count.
    if (m_list >= 0) {
        // A row of a place's list.
        if (m_asked.rows == Rows::elements || c == '{')
            ++m_listRows;
        return;
    }
    // The value of a member of an object on the path.
    const qsizetype place = std::exchange(m_memberPlace, -1);
    // Both marks are taken and cleared with the value, so they cannot apply to a later one. A
    // value of the wrong kind, such as a number where a list was asked for, is not entered.
    const bool leads = std::exchange(m_memberLeads, false);
    if (c == '[' && place >= 0) {
        m_entering = Entering::list;
        m_list = place;
    } else if (c == '{' && leads) {
        m_entering = Entering::object;
    }
}

void JsonRowStream::open(char bracket, qsizetype at)
{
    // Checked before the push, so at most deepestNesting brackets are ever open.
    if (qsizetype(m_open.size()) >= deepestNesting) {
        lose();
        return;
    }
    m_open.push_back(bracket);
    m_first = true;
    m_mode = bracket == '{' ? Mode::key : Mode::value;
    // The root has no key; it is on the path when some place has at least one key.
    if (m_open.size() == 1 && leadsToPlace({})) {
        m_onPath = 1;
        return;
    }
    switch (std::exchange(m_entering, Entering::nothing)) {
    case Entering::nothing:
        return;
    case Entering::object:
        ++m_onPath;
        // m_path holds the keys from the root to the innermost entered object; a list adds none.
        m_path.append(std::exchange(m_memberKey, QString()));
        return;
    case Entering::list:
        ++m_onPath;
        m_listRows = 0;
        // With no rows wanted there is no row end to cut at, so the cut comes right after the
        // opening bracket and the list is kept as [].
        if (m_asked.wanted <= 0)
            leaveOut(at + 1);
        return;
    }
}

void JsonRowStream::close(char bracket, qsizetype at)
{
    if (m_open.empty() || m_open.back() != (bracket == '}' ? '{' : '[')) {
        lose();
        return;
    }
    // The depth still includes the bracket being closed, so equality means that the innermost
    // container on the path ends here.
    if (qsizetype(m_open.size()) == m_onPath) {
        --m_onPath;
        if (m_list >= 0) {
            // The closing bracket of a place's list is kept, as its rows asked for are.
            if (m_leavingOut)
                keepFrom(at);
            // Places that ask for the same path were entered as one, so the count goes to each of
            // them. It is the full count, including the rows left out.
            for (qsizetype place = 0; place < m_asked.places.size(); ++place) {
                if (m_asked.places[place] == m_asked.places[m_list])
                    m_held[place] = m_listRows;
            }
            m_list = -1;
        } else if (m_onPath > 0) {
            // The root added no key, so nothing is removed when it closes.
            m_path.removeLast();
        }
    }
    // Popped before valueDone, which then sees the container around the closed one and can tell
    // whether a row of the list has just ended.
    m_open.pop_back();
    valueDone(at + 1);
}

void JsonRowStream::valueDone(qsizetype end)
{
    if (m_open.empty()) {
        m_mode = Mode::afterRoot;
        return;
    }
    m_mode = Mode::afterValue;
    // Values nested inside a row lie deeper than m_onPath and do not end it.
    if (m_list >= 0 && qsizetype(m_open.size()) == m_onPath)
        rowDone(end);
}

void JsonRowStream::startCapture(qsizetype at)
{
    m_capturing = true;
    m_captured.clear();
    m_captureFrom = at;
}

QByteArray JsonRowStream::takeCapture(qsizetype end)
{
    m_capturing = false;
    // Joins the part saved from earlier pieces, if there is one, with the part in this piece.
    m_captured.append(m_piece.sliced(m_captureFrom, end - m_captureFrom));
    return std::exchange(m_captured, QByteArray());
}

void JsonRowStream::keyDone(qsizetype end)
{
    // No capture was started for such a key, so there is none to take.
    if (qsizetype(m_open.size()) != m_onPath)
        return;
    const QByteArray text = takeCapture(end);
    QString key;
    if (m_keyEscaped) {
        const std::optional<QJsonValue> decoded = jsonValueOfText(text);
        if (!decoded || !decoded->isString()) {
            lose();
            return;
        }
        key = decoded->toString();
    } else {
        // Without escapes the text between the two quotes is the key itself.
        key = QString::fromUtf8(QByteArrayView(text).sliced(1, text.size() - 2));
    }
    QStringList path = m_path;
    path.append(key);
    m_memberPlace = -1;
    m_memberLeads = false;
    for (qsizetype place = 0; place < m_asked.places.size(); ++place) {
        const QStringList &placePath = m_asked.places[place];
        // Skips places that do not begin with this path. For the place data, items, the key data
        // leads on, and items inside it is the place.
        if (placePath.size() < path.size() || placePath.first(path.size()) != path)
            continue;
        // A key named again: the whole reading keeps its last value, whatever it holds.
        m_held[place].reset();
        // One key can be a place itself and lead to a longer one; beginValue then chooses by
        // whether a list or an object follows.
        if (placePath.size() == path.size()) {
            if (m_memberPlace < 0)
                m_memberPlace = place;
        } else {
            m_memberLeads = true;
        }
    }
    if (m_memberLeads)
        m_memberKey = key;
}

void JsonRowStream::rowDone(qsizetype end)
{
    // The cut comes right after the last wanted row, before its comma: with two wanted, [1,2,3,4]
    // is kept as [1,2]. Once leaving out, later rows must not cut again, as that would copy
    // skipped text.
    if (!m_leavingOut && m_listRows >= m_asked.wanted)
        leaveOut(end);
}

void JsonRowStream::leaveOut(qsizetype at)
{
    // Copies the part of this piece not yet kept, up to the cut; earlier pieces were copied when
    // they ended.
    m_kept.append(m_piece.sliced(m_keptFrom, at - m_keptFrom));
    m_leavingOut = true;
}

void JsonRowStream::keepFrom(qsizetype at)
{
    m_leavingOut = false;
    // Only marks the start; the copy is made at the next cut or at the end of the piece.
    m_keptFrom = at;
}

bool JsonRowStream::leadsToPlace(const QStringList &path) const
{
    for (const QStringList &place : m_asked.places) {
        // The place must be longer than the path: a path equal to a place does not lead to it.
        if (place.size() > path.size() && place.first(path.size()) == path)
            return true;
    }
    return false;
}

} // namespace tavrik
