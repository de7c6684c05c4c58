// SPDX-License-Identifier: Apache-2.0
// The items of the result list: a text and a 32-bit number each, in the
// order appended. Appends are held back and shown to the views in one batch
// by Publish(), so that filling thousands of items costs one layout.
//
// Items keep their GBK/GB18030 bytes as appended, packed in one buffer; a
// row becomes a QString only when a view asks for it, so that filling the
// list converts nothing and a keystroke's cost follows the rows painted.
#pragma once

#include <QAbstractListModel>
#include <QString>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace dictionary {

class ResultModel : public QAbstractListModel {
  Q_OBJECT

 public:
  using QAbstractListModel::QAbstractListModel;

  // Removes every item, published or not.
  void RemoveAll();
  // Appends an item of GBK text with data 0; views see it after the next
  // Publish().
  void Append(std::string_view gbk);
  // Shows the views every item appended since the last Publish(); returns
  // whether there were any.
  bool Publish();

  // Number of items, published or not.
  int32_t Count() const;
  // Sets the data of item index; does nothing for no such item.
  void SetData(int32_t index, int32_t data);
  // Returns the data of item index, -1 for no such item.
  int32_t Data(int32_t index) const;

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  // The index of a published row, made without the base class's virtual
  // checks: a view laying out thousands of rows asks for every one.
  QModelIndex index(int row, int column = 0, const QModelIndex& parent = QModelIndex()) const override;
  // DisplayRole gives the item's text, converted from its bytes on each call;
  // AccessibleTextRole what screen readers say of it: the idiom of the
  // record that is its data with its pinyin (the text when there is none).
  QVariant data(const QModelIndex& index, int role) const override;

 private:
  struct Item {
    size_t end;  // where the item's bytes end in bytes_; they begin where the previous item's end
    int32_t data;
  };

  std::string_view Bytes(size_t index) const;

  std::string bytes_;
  std::vector<Item> items_;
  int published_ = 0;  // items the views know of: a prefix of items_
};

}  // namespace dictionary
