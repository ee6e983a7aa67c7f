#pragma once
// ImageLevelData: the run-time record of one level, built from its level-table row and read-only after.
// Texts are UTF-16 (lengths and indexes count code units); every answer character has a reading.
#include <memory>
#include <string>
#include <vector>

#include "game/DataTables/ImageLevel.h"
#include "game/DataTypes/Pinyin.h"
#include "game/Utils/CharacterWithPinyin.h"

namespace game {

class ImageLevelData {
public:
    // Spaces are removed from the texts; a reading missing from the row comes from the dictionary's
    // first reading of that character. Throws std::invalid_argument when neither has one.
    explicit ImageLevelData(const cfg::ImageLevel& levelConfig);

    int Id() const { return id_; }
    const std::u16string& RefWord() const { return refWord_; }
    const std::u16string& Answer() const { return answer_; }
    const std::vector<std::shared_ptr<const Pinyin>>& Pinyins() const { return pinyins_; }
    const std::u16string& Explanation() const { return explanation_; }
    const std::u16string& Type() const { return type_; }
    const std::u16string& Author() const { return author_; }

    int AnswerLength() const { return static_cast<int>(answer_.size()); }
    std::vector<CharacterWithPinyin> AnswerWithPinyin() const;  // a fresh array on every call

    std::string ImageAddressLabel() const;
    std::string RefImageAddressName() const;
    std::string PuzzleImageAddressName() const;

    std::u16string IdText() const;          // "ID  42"
    std::u16string AuthorText() const;      // "作者：" + Author, or "" without an author
    std::u16string RefWordText() const;     // "这是" + RefWord
    std::u16string PuzzleWordText() const;  // "这是" + " __" per answer character

private:
    static std::vector<std::shared_ptr<const Pinyin>> ReadingsFor(const cfg::ImageLevel& row,
                                                                  const std::u16string& answer);

    int id_;
    std::u16string refWord_;
    std::u16string answer_;
    std::vector<std::shared_ptr<const Pinyin>> pinyins_;
    std::u16string explanation_;
    std::u16string type_;
    std::u16string author_;
};

}  // namespace game
