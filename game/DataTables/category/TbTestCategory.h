#pragma once
// cfg::category::TbTestCategory: the table "category_tbtestcategory", the level ids of the daily test pool in pool order.
#include "game/DataTables/category/ImageLevelRefTable.h"

namespace game::cfg::category {

class TbTestCategory : public ImageLevelRefTable {
public:
    using ImageLevelRefTable::ImageLevelRefTable;
};

}  // namespace game::cfg::category
