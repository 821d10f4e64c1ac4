/*
 * Test helpers that drive a PrintDocument by member name and turn an unknown name or an unusable
 * value into an exception, so a misspelt member fails the test at once. Property access goes
 * through one lookup, while methods are matched by name and argument count. The letter-paper
 * starter is built on both, and the page reader bypasses the names and takes the text straight
 * from the document's pages.
 */
#pragma once
// Reaching a print document's members by name, the way the print windows
// reach them: properties through QMetaProperty, methods through QMetaMethod.
#include "platform/core/CoreTestUtil.h"
#include "platform/core/VbError.h"
#include "platform/printdoc/PrintDocument.h"

#include <QMetaMethod>
#include <QMetaProperty>
#include <QVariant>
#include <QVariantList>
#include <gtest/gtest.h>
#include <stdexcept>

namespace brindle::test {

inline QMetaProperty metaProperty(const QObject* o, const char* name) {
    const int i = o->metaObject()->indexOfProperty(name);
    if (i < 0) throw std::runtime_error(std::string("no property ") + name);
    return o->metaObject()->property(i);
}

inline QVariant get(const QObject* o, const char* name) { return metaProperty(o, name).read(o); }

inline void set(QObject* o, const char* name, const QVariant& v) {
    if (!metaProperty(o, name).write(o, v)) throw std::runtime_error(std::string("cannot write ") + name);
}

// Calls the method of that name taking as many arguments as given.
inline QVariant call(QObject* o, const char* name, QVariantList args = {}) {
    const QMetaObject* mo = o->metaObject();
    for (int i = 0; i < mo->methodCount(); ++i) {
        const QMetaMethod m = mo->method(i);
        // Default arguments appear in Qt's meta-object as extra entries with fewer parameters, so
        // a call may leave trailing ones out. The first match wins.
        if (m.name() != name || m.parameterCount() != args.size()) continue;
        QGenericArgument a[10];
        QList<QVariant> converted;
        // The argument array points into this list, so reserving up front keeps an append from
        // moving the variants already pointed at.
        converted.reserve(args.size());
        for (int k = 0; k < args.size(); ++k) {
            const QMetaType t = m.parameterMetaType(k);
            // A QVariant parameter takes the address of the variant itself, not of the value
            // inside it.
            if (t.id() == QMetaType::QVariant) {
                a[k] = QGenericArgument("QVariant", &args[k]);
            } else {
                QVariant c = args[k];
                if (!c.convert(t)) throw std::runtime_error("argument type");
                converted.append(c);
                a[k] = QGenericArgument(t.name(), converted.back().constData());
            }
        }
        const QMetaType rt = m.returnMetaType();
        QVariant ret;
        bool ok = false;
        if (rt.id() == QMetaType::Void) {
            ok = m.invoke(o, Qt::DirectConnection, a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7], a[8], a[9]);
        } else {
            // The variant is built with the return type first, so invoke has constructed storage
            // to write into.
            ret = QVariant(rt);
            ok = m.invoke(o, Qt::DirectConnection, QGenericReturnArgument(rt.name(), ret.data()), a[0], a[1], a[2],
                          a[3], a[4], a[5], a[6], a[7], a[8], a[9]);
        }
        if (!ok) throw std::runtime_error(std::string("invoke failed: ") + name);
        return ret;
    }
    throw std::runtime_error(std::string("no method ") + name);
}


// A document on letter paper with one-inch margins and Arial 10, started.
inline void startLetter(PrintDocument& d) {
    set(&d, "PaperSize", 1);
    set(&d, "MarginLeft", 1440);
    set(&d, "MarginRight", 1440);
    set(&d, "MarginTop", 1440);
    set(&d, "MarginBottom", 1440);
    set(&d, "FontName", "Arial");
    set(&d, "FontSize", 10);
    call(&d, "StartDoc");
}

// The text runs of a page, in drawing order.
inline std::vector<printdoc::TextRun> runsOf(const PrintDocument& d, int pageIndex) {
    // Runs are copied, so they stay valid when later drawing grows the page. pageIndex counts from
    // 0.
    std::vector<printdoc::TextRun> out;
    for (const auto& it : d.document().pages.at(static_cast<std::size_t>(pageIndex)).items)
        if (const auto* r = std::get_if<printdoc::TextRun>(&it)) out.push_back(*r);
    return out;
}

}  // namespace brindle::test
