#pragma once

// The order in which a JSON text writes an object's keys, which QJsonObject
// does not keep (it sorts them).

#include <QByteArrayView>
#include <QStringList>
#include <QStringView>

namespace norvale {

// The keys of the object that the root object of json holds under name, in
// the order the text gives them; of several such objects, the last. Empty
// when there is none. json must be a JSON text that parses; the scan is one
// pass over it, whatever its nesting.
QStringList keyOrder(QByteArrayView json, QStringView name);

} // namespace norvale
