#include "core/json/ordered_json.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QLocale>
#include <QVariant>

#include <cmath>

namespace tavrik {

namespace {

char hexDigit(uint value)
{
    return char(value < 10 ? '0' + value : 'a' + value - 10);
}

// A JSON string as QJsonDocument writes it: UTF-8, with quotes, backslashes and control
// characters escaped.
void appendString(QByteArray &out, const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    out.reserve(out.size() + utf8.size() + 2);
    out += '"';
    qsizetype plainFrom = 0; // bytes that need no escape are appended a run at a time
    for (qsizetype i = 0; i < utf8.size(); ++i) {
        const auto byte = static_cast<uchar>(utf8[i]);
        if (byte >= 0x20 && byte != '"' && byte != '\\')
            continue;
        out.append(utf8.constData() + plainFrom, i - plainFrom);
        plainFrom = i + 1;
        switch (byte) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\b':
            out += "\\b";
            break;
        case '\f':
            out += "\\f";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            out += "\\u00";
            out += hexDigit(byte >> 4);
            out += hexDigit(byte & 0xf);
        }
    }
    out.append(utf8.constData() + plainFrom, utf8.size() - plainFrom);
    out += '"';
}

// The value's JSON text, the same as QJsonDocument writes it. Texts, numbers and literals are
// written directly: a stored queue holds thousands of them, and a document per value is slow.
QByteArray encodeValue(const QJsonValue &value)
{
    QByteArray out;
    switch (value.type()) {
    case QJsonValue::Null:
        return "null";
    case QJsonValue::Bool:
        return value.toBool() ? "true" : "false";
    case QJsonValue::String:
        if (!value.toString().isValidUtf16())
            break; // lone surrogates are escaped as they are, which UTF-8 cannot carry
        appendString(out, value.toString());
        return out;
    case QJsonValue::Double: {
        // Whole numbers given as integers keep every digit.
        const QVariant number = value.toVariant();
        if (number.typeId() == QMetaType::LongLong)
            return QByteArray::number(number.toLongLong());
        const double real = value.toDouble();
        if (!std::isfinite(real))
            return "null";
        return QByteArray::number(real, 'g', QLocale::FloatingPointShortest);
    }
    default:
        break;
    }
    // QJsonDocument encodes only objects and arrays: encode the value as a one-element array.
    const QByteArray array = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
    return array.mid(1, array.size() - 2);
}

} // namespace

QByteArray jsonText(const QJsonValue &value)
{
    return encodeValue(value);
}

OrderedJson &OrderedJson::insert(const QString &key, const QJsonValue &value)
{
    m_members.emplace_back(key, encodeValue(value));
    return *this;
}

OrderedJson &OrderedJson::insert(const QString &key, const OrderedJson &object)
{
    m_members.emplace_back(key, object.toJson());
    return *this;
}

OrderedJson &OrderedJson::insert(const QString &key, const QList<OrderedJson> &array)
{
    m_members.emplace_back(key, arrayToJson(array));
    return *this;
}

QByteArray OrderedJson::toJson() const
{
    QByteArray text = "{";
    for (size_t i = 0; i < m_members.size(); ++i) {
        if (i > 0)
            text += ',';
        text += encodeValue(m_members[i].first);
        text += ':';
        text += m_members[i].second;
    }
    return text + '}';
}

QJsonObject OrderedJson::toObject() const
{
    return QJsonDocument::fromJson(toJson()).object();
}

QByteArray OrderedJson::arrayToJson(const QList<OrderedJson> &array)
{
    QByteArray text = "[";
    for (qsizetype i = 0; i < array.size(); ++i) {
        if (i > 0)
            text += ',';
        text += array[i].toJson();
    }
    return text + ']';
}

} // namespace tavrik
