#pragma once
// cfg::category::TbMainCategory: the table "category_tbmaincategory", the level ids of the main category in play order.
#include "DataTables/category/ImageLevelRefTable.h"

namespace cfg::category {

class TbMainCategory : public ImageLevelRefTable {
public:
    using ImageLevelRefTable::ImageLevelRefTable;
};

}  // namespace cfg::category
