#pragma once

// How each fuzz target reads its input: the same reading for a format's
// record target and its printing target.
#include "puzzle/ipuzreader.h"
#include "puzzle/jpzreader.h"
#include "puzzle/reader.h"

#include <QByteArrayView>

#include <cstddef>
#include <cstdint>

namespace norvale::fuzz {

inline QByteArrayView inputBytes(const uint8_t *data, size_t size)
{
    return QByteArrayView(data, qsizetype(size));
}

inline ReadResult readPuzInput(const uint8_t *data, size_t size)
{
    return readPuzzle(inputBytes(data, size), QStringLiteral("fuzz.puz"));
}

inline ReadResult readIpuzInput(const uint8_t *data, size_t size)
{
    return readIpuz(inputBytes(data, size), QStringLiteral("fuzz.ipuz"));
}

// The XML reader, or, for inputs that start like a ZIP archive, the
// archive one.
inline ReadResult readJpzInput(const uint8_t *data, size_t size)
{
    const QByteArrayView bytes = inputBytes(data, size);
    const QString name = QStringLiteral("fuzz.jpz");
    return bytes.startsWith("PK") ? readZippedJpz(bytes, name) : readJpz(bytes, name);
}

} // namespace norvale::fuzz
