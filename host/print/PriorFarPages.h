#pragma once
// The page boxes of the prior FAR residential print screen as data: each
// box's caption, paper (its Tag) and design state in design order, the
// fixed print order, the riders a filled field of the rider form marks in
// use, and the page and addendum numbers of the rider pages. Plain rules;
// the screen shows and prints what they decide.
#include <QString>
#include <QStringList>
#include <vector>

namespace brindle::priorfar {

enum class PageFrame { DeveloperPanel, MainContract, RiderPages, IndividualRiders, Miscellaneous };

struct PageBox {
    const char* name;
    const char* caption;
    int paper;   // the Tag: 1 letter, 5 legal
    PageFrame frame;
    bool visible;
    bool enabled;
};

// Every page box in the screen's design order: the developer panel's
// working-file box first, then the frames' boxes.
const std::vector<PageBox>& pageBoxes();

// The boxes a pass prints after main page 1 (chkFront draws itself), in
// print order; the same on either paper.
const QStringList& printOrder();

// The letter-size and legal-size main contract pages.
const QStringList& letterMainPages();
const QStringList& legalMainPages();
// The legal rider pages, never shown.
const QStringList& legalRiderPages();

// The boxes a filled field of the rider form with this tab index turns
// bold; none for a tab index outside every row.
QStringList boldBoxes(int tabIndex);

// The rider page boxes of numbering slots 1 to 8: the rider pages the
// window offers, on either paper of the main contract (the legal rider
// pages are never offered, so they are never numbered).
QStringList riderSlots();

// The numbers one rider slot takes in a pass; both empty for a slot not
// numbered.
struct SlotNumbers {
    QString page;
    QString addendum;
    bool operator==(const SlotNumbers&) const = default;
};

// The numbers of the slots riderSlots gives, in slot order: with page
// numbers on, each ticked slot counts; with an addendum number the pages
// are 1, 2, 3 of that addendum, without one each is page "1" of addenda
// 1, 2, 3. Unticked slots, and every slot with page numbers off, are empty.
std::vector<SlotNumbers> riderNumbers(const std::vector<bool>& ticked, bool pageNumbers, const QString& addendumNo);

}  // namespace brindle::priorfar
