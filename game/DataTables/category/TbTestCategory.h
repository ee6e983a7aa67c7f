#pragma once
// cfg::category::TbTestCategory: the table "category_tbtestcategory", the level ids of the daily test pool in pool order.
#include "DataTables/category/ImageLevelRefTable.h"

namespace cfg::category {

class TbTestCategory : public ImageLevelRefTable {
public:
    using ImageLevelRefTable::ImageLevelRefTable;
};

}  // namespace cfg::category
