/*
 * Builds a tabbed window in its constructor and passes what the user does in it to a hub object,
 * called by member name. Tabs, text boxes, focus traps and the key preview each have a handler
 * that forwards the event, and the hub can answer through the form or through arguments passed by
 * reference. Preprocess reports the load and activate the activation.
 */
#include "SampleForms.h"
#include "SamplePlace.h"

#include "host/fields/RichTextBox.h"
#include "host/forms/TabbedFormsGeometry.h"
#include "platform/controls/TabStrip.h"
#include "platform/dispatch/CallByName.h"

#include <QEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>

namespace brindle::tabssample {
frmSampleTabs::frmSampleTabs(QObject* hub, int tabs, QWidget* parent) : QWidget(parent), m_hub(hub) {
    setObjectName(QStringLiteral("frmSampleTabs"));
    resize(700, 500);
    m_strip = place<TabStrip>(this, "tbsOptions");
    for (int i = 0; i < tabs; ++i) m_strip->addTab(QStringLiteral("Page %1").arg(i + 1));
    connect(m_strip, &TabStrip::Click, this, [this] {
        // Counted before the call, so a hub that reads ClickCount during TabOptions finds this
        // click included.
        ++m_clicks;
        callByName(m_hub, u"TabOptions", {this});
    });
    for (int i = 0; i < tabs; ++i) {
        auto* panel = place<QWidget>(this, "picOptions", i);
        auto* box = placeBox<RichTextBox>(panel, "rtfForm", vbctl::BoxKind::Text, i);
        if (i == 0) box->setScrollBars(RichTextBox::rtfVertical);
        connect(box, &RichTextBox::KeyDown, this, [this](qint16& code, qint16& shift) {
            // The hub gets copies of the key and shift here, so it cannot change them as the byRef
            // arguments of the terms box let it.
            callByName(m_hub, u"MyRtfFormKeyDown", {this, int(code), int(shift)});
        });
        connect(box, &RichTextBox::MouseUp, this, [this, box](qint16 button, qint16, float, float) {
            callByName(m_hub, u"MyRtfMouseUp", {int(button), box->SelText()});
        });
        // Only the last page carries the terms box: with three tabs that is index 2.
        if (i == tabs - 1) {
            m_terms = placeBox<RichTextBox>(panel, "rtfAdditionalTerms", vbctl::BoxKind::Text);
            m_terms->setProperty("Tag", QStringLiteral("400"));
            connect(m_terms, &RichTextBox::Change, this, [this] {
                // Text written before FormActivated is set, as while a form is being filled, is
                // not reported as a change.
                if (!m_formActivated) return;
                if (m_termsLines > 0)
                    callByName(m_hub, u"MyRtfAdditionalTermsChange", {this, m_terms, m_termsLines});
                else
                    callByName(m_hub, u"AddlTermChangeEvent", {this});
            });
            connect(m_terms, &RichTextBox::KeyPress, this, [this](qint16& ascii) {
                callByName(m_hub, u"MyRtfAdditionalTermsKeyPress", {this, byRef(ascii)});
            });
            connect(m_terms, &RichTextBox::KeyDown, this, [this](qint16& code, qint16& shift) {
                callByName(m_hub, u"MyRtfAdditionalTermsKeyDown", {this, byRef(code), byRef(shift)});
            });
        }
    }
    auto* scroll = place<QScrollBar>(this, "VScroll1");
    scroll->setOrientation(Qt::Vertical);
    // Off the window: they only catch the focus to turn the page.
    m_frontUp = placeBox<QLineEdit>(this, "txtFrontUp", vbctl::BoxKind::Text);
    m_backDown = placeBox<QLineEdit>(this, "txtBackDown", vbctl::BoxKind::Text);
    for (QWidget* trap : {m_frontUp, m_backDown}) {
        // Moved away rather than hidden, since a hidden widget cannot take the keyboard focus.
        trap->move(-4000, 0);
        trap->installEventFilter(this);
    }
    auto* save = place<QPushButton>(this, "CmdTempSaveBackgroundText");
    tabgeo::set(save, tabgeo::Edge::Left, -50000);
    save->setEnabled(false);
    connect(save, &QPushButton::clicked, this, [this] { callByName(m_hub, u"SaveBack", {this}); });
    // The form sees its keys first: Ctrl+Tab switches pages.
    tabgeo::installKeyPreview(this, [this](qint16& code, qint16& shift) {
        callByName(m_hub, u"FormKeyDown", {this, byRef(code), byRef(shift)});
    });
}

bool frmSampleTabs::eventFilter(QObject* watched, QEvent* event) {
    // The trap still gets its event afterwards; the hub is told the form, but not which trap was
    // reached.
    if (event->type() == QEvent::FocusIn && (watched == m_frontUp || watched == m_backDown))
        callByName(m_hub, u"FrontBack", {this});
    return QWidget::eventFilter(watched, event);
}

void frmSampleTabs::Preprocess() {
    // A named variable because the hub takes it by reference; what it writes back is not used
    // here.
    bool printTime = false;
    callByName(m_hub, u"MyFormLoad", {this, byRef(printTime)});
}

void frmSampleTabs::activate() { callByName(m_hub, u"MyFormActivate", {this}); }

}  // namespace brindle::tabssample

#include "moc_SampleForms.cpp"
