#pragma once
// cfg::Tables: the whole table set, read through a loader (asset name -> byte buffer, nullptr when
// there is no such file) in the order main category, test category, level table; then the category
// rows are resolved to level rows. A missing or damaged file throws SerializationException naming
// the table.
#include <functional>
#include <string>

#include "game/DataTables/TbImageLevel.h"
#include "game/DataTables/category/TbMainCategory.h"
#include "game/DataTables/category/TbTestCategory.h"

namespace game::cfg {

class ByteBuf;

class Tables {
public:
    using Loader = std::function<ByteBuf*(const std::string& fileName)>;

    static constexpr const char* AssetKey = "ConfigData";  // the asset-store key of the three files
    static constexpr const char* MainCategoryFile = "category_tbmaincategory";
    static constexpr const char* TestCategoryFile = "category_tbtestcategory";
    static constexpr const char* ImageLevelFile = "tbimagelevel";

    explicit Tables(const Loader& loader);

    const category::TbMainCategory& TbMainCategory() const { return main_; }
    const category::TbTestCategory& TbTestCategory() const { return test_; }
    const cfg::TbImageLevel& TbImageLevel() const { return levels_; }

    void ResolveRef();

private:
    category::TbMainCategory main_;
    category::TbTestCategory test_;
    cfg::TbImageLevel levels_;
};

}  // namespace game::cfg
