#pragma once
// cfg::category::TbMainCategory: the table "category_tbmaincategory", the level ids of the main category in play order.
#include "game/DataTables/category/ImageLevelRefTable.h"

namespace game::cfg::category {

class TbMainCategory : public ImageLevelRefTable {
public:
    using ImageLevelRefTable::ImageLevelRefTable;
};

}  // namespace game::cfg::category
