/*
 * Lets the markup commands work against an abstract host while the real values stay in the hub. A
 * command reaches these overrides through the page's host, and the source file carries each call
 * on to FormSubs. Most values travel by copy; runState instead hands out a reference that the
 * commands write through.
 */
#pragma once
// The program's markup host: the hub (FormSubs) and its print object.
#include "host/markup/MarkupHost.h"

namespace brindle {

// The forward declaration is enough because only a reference is stored here; code that calls into
// the hub needs the full header.
class FormSubs;

class HubMarkupHost : public markup::MarkupHost {
public:
    explicit HubMarkupHost(FormSubs& hub) : m_hub(hub) {}

    QObject* printControl() override;
    int numberOfPages() const override;
    void setNumberOfPages(int value) override;
    int startingLineNo() const override;
    void setStartingLineNo(int value) override;
    bool isExe() const override;
    bool farBarFar() const override;
    QString loadedPage() const override;
    void setLoadedPage(const QString& value) override;
    bool lineNumberingOn() const override;
    void setLineNumberingOn(bool value) override;
    bool lineNumbering() const override;
    bool startNum() const override;
    void setStartNum(bool value) override;
    CollectionPtr newLines() const override;
    void setNewLines(CollectionPtr lines) override;
    CollectionPtr xoLines() const override;
    void setXOLines(CollectionPtr lines) override;
    // Not const, since callers change the state through it: the saved font size is kept here,
    // while the saved font name is kept in the page's own state.
    markup::RunState& runState() override;
    bool boldIt() const override;
    bool showFar() const override;
    bool reverseTitle() const override;
    bool marburyEdition() const override;
    QString myCourier() const override;
    QString activeFormName() const override;
    QString myValue(const QString& field, const QString& form, QObject* printWindow) override;
    QString textFieldPrintValue(const QString& field, const QString& value) override;
    QString progDir() const override;
    QString versionDigits() const override;
    QString getSetting(const QString& section, const QString& key, const QString& defaultValue) override;
    void saveSetting(const QString& section, const QString& key, const QString& value) override;
    void deleteSection(const QString& section) override;
    int msgBox(const QString& prompt, int style, const QString& title) override;
    QObject* formFromString(const QString& name) override;
    QString pageFileDate(const QString& pageName) override;
    QString fileToString(const QString& path) override;
    QString pagePicture(const QString& baseName) override;
    void userLogo(QObject* control, QObject* window) override;
    void printFormTitleBlock(QObject* control, QObject* window) override;

private:
    // Borrowed, not owned: the hub must outlive this host. The reference is bound once in the
    // constructor, so a host cannot be pointed at another hub later.
    FormSubs& m_hub;
};

}  // namespace brindle
