// The order in which a JSON text writes an object's keys: one pass over the
// text that follows its nesting and passes over its strings.
#include "jsonkeys.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace norvale {

namespace {

// A JSON string as written, quotes included, as text.
QString decoded(QByteArrayView quoted)
{
    const QByteArrayView inner = quoted.sliced(1, quoted.size() - 2);
    if (!inner.contains('\\'))
        return QString::fromUtf8(inner);
    const QJsonDocument doc = QJsonDocument::fromJson('[' + quoted.toByteArray() + ']');
    return doc.array().first().toString();
}

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

} // namespace

QStringList keyOrder(QByteArrayView json, QStringView name)
{
    QStringList keys;
    int depth = 0;
    bool wanted = false; // the root's key just read is name
    bool inside = false; // in the object held under name
    for (qsizetype i = 0; i < json.size(); ++i) {
        const char c = json[i];
        if (c == '"') {
            const qsizetype begin = i;
            for (++i; i < json.size() && json[i] != '"'; ++i) {
                if (json[i] == '\\')
                    ++i;
            }
            qsizetype next = i + 1;
            while (next < json.size() && isSpace(json[next]))
                ++next;
            // A string followed by ":" is a key.
            if (next >= json.size() || json[next] != ':' || i >= json.size())
                continue;
            if (depth == 1)
                wanted = decoded(json.sliced(begin, i + 1 - begin)) == name;
            else if (depth == 2 && inside)
                keys.append(decoded(json.sliced(begin, i + 1 - begin)));
        } else if (c == '{' || c == '[') {
            ++depth;
            if (depth == 2 && c == '{' && wanted) {
                keys.clear();
                inside = true;
            }
            wanted = false;
        } else if (c == '}' || c == ']') {
            if (depth == 2)
                inside = false;
            --depth;
        } else if (c == ',' && depth == 1) {
            wanted = false;
        }
    }
    return keys;
}

} // namespace norvale
