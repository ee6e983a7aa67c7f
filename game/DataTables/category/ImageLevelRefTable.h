#pragma once
// cfg::category::ImageLevelRefTable: what both category tables are, a list of level references in
// file order. TbMainCategory and TbTestCategory are its two named tables.
#include <vector>

#include "game/DataTables/category/ImageLevelRef.h"

namespace game::cfg::category {

class ImageLevelRefTable {
public:
    explicit ImageLevelRefTable(ByteBuf& buf);  // a row count, then the rows

    const std::vector<ImageLevelRef>& DataList() const { return dataList_; }
    void ResolveRef(const Tables& tables);

private:
    std::vector<ImageLevelRef> dataList_;
};

}  // namespace game::cfg::category
