#pragma once
// Which tab picture lives on which statement form. The six forms look like
// one editor with eleven tabs; tab n shows picture n - 1, and each picture
// belongs to exactly one form.
#include "platform/core/Collection.h"

#include <QString>

class QWidget;

namespace brindle::ledra {

// One statement form and the pictures it holds.
class clsScreen : public CollectionObject {
public:
    QString ScreenFormName;
    qint16 StartPic = 0;
    qint16 LastPic = 0;
};

class clsScreens {
public:
    // clsScreen records keyed by form name, in picture order.
    Collection ScreensCol;
    // Set to 0 by InitializeScreens; nothing else uses it.
    qint16 CurrentPic = 0;

    // The first and last picture of the form; VbError 5 for a form that is
    // not one of the six (letter case ignored, as the collection's keys).
    qint16 FirstPic(const QString& formName) const;
    qint16 FirstPic(const QWidget* form) const;
    qint16 LastPic(const QString& formName) const;
    qint16 LastPic(const QWidget* form) const;
    // The picture lies within the form's pictures.
    bool PicInForm(qint16 SelectedPic, const QWidget* form) const;
    // The name of the form that holds the picture; "" when none does. A
    // failure is reported ("[PFN]") and gives "".
    QString PickedFormName(qint16 SelectedPic) const;
    // ScreensCol anew with the six forms, CurrentPic 0.
    void InitializeScreens();

private:
    const clsScreen& screen(const QString& formName) const;
};

// The library's map of pictures to forms, made when no start-up has made
// it yet.
clsScreens& screens();

}  // namespace brindle::ledra
