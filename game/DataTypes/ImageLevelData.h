#pragma once
// ImageLevelData: the run-time record of one level, built from its level-table row and read-only after.
// Texts are UTF-16 (lengths and indexes count code units); every answer character has a reading.
#include <memory>
#include <string>
#include <vector>

#include "game/DataTables/ImageLevel.h"
#include "game/DataTypes/Pinyin.h"
#include "game/Utils/CharacterWithPinyin.h"
#include "engine/assets/Picture.h"

namespace game {

class ImageLevelData {
public:
    // Spaces are removed from the texts; a reading missing from the row comes from the dictionary's
    // first reading of that character. Throws std::invalid_argument when neither has one.
    explicit ImageLevelData(const cfg::ImageLevel& levelConfig);

    int Id() const { return _id; }
    const std::u16string& RefWord() const { return _refWord; }
    const std::u16string& Answer() const { return _answer; }
    const std::vector<std::shared_ptr<const Pinyin>>& Pinyins() const { return _pinyins; }
    const std::u16string& Explanation() const { return _explanation; }
    const std::u16string& Type() const { return _type; }
    const std::u16string& Author() const { return _author; }

    int AnswerLength() const { return static_cast<int>(_answer.size()); }
    std::vector<CharacterWithPinyin> AnswerWithPinyin() const;   // a fresh array on every call

    std::string ImageAddressLabel() const;
    std::string RefImageAddressName() const;
    std::string PuzzleImageAddressName() const;

    // The level's two pictures, from the catalogue (loaded and waited for if needed); nullptr when
    // the catalogue does not exist or the application is quitting. Reading them never creates it.
    std::shared_ptr<const engine::Picture> RefImage() const;
    std::shared_ptr<const engine::Picture> PuzzleImage() const;

    std::u16string IdText() const;          // "ID  42"
    std::u16string AuthorText() const;      // "作者：" + Author, or "" without an author
    std::u16string RefWordText() const;     // "这是" + RefWord
    std::u16string PuzzleWordText() const;  // "这是" + " __" per answer character

private:
    static std::vector<std::shared_ptr<const Pinyin>> ReadingsFor(const cfg::ImageLevel& row,
                                                                  const std::u16string& answer);

    int _id;
    std::u16string _refWord;
    std::u16string _answer;
    std::vector<std::shared_ptr<const Pinyin>> _pinyins;
    std::u16string _explanation;
    std::u16string _type;
    std::u16string _author;
};

}  // namespace game
