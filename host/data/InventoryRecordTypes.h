#pragma once
// The record types of the form inventory that name no form: a form set's
// heading and a sub-menu category. The menu plan reads them as such; the
// inventory's form list passes over them.

namespace brindle::menus {

inline constexpr char FormSetRecordType[] = "FormSet";
inline constexpr char CategoryRecordType[] = "SubMenuCategory";

}  // namespace brindle::menus
