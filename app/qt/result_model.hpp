// SPDX-License-Identifier: Apache-2.0
// The items of the result list: a text and a 32-bit number each, in the
// order appended. Appends are held back and shown to the views in one batch
// by Publish(), so that filling thousands of items costs one layout.
#pragma once

#include <QAbstractListModel>
#include <QString>
#include <cstdint>
#include <vector>

namespace dictionary {

class ResultModel : public QAbstractListModel {
  Q_OBJECT

 public:
  using QAbstractListModel::QAbstractListModel;

  // Removes every item, published or not.
  void RemoveAll();
  // Appends an item with data 0; views see it after the next Publish().
  void Append(const QString& text);
  // Shows the views every item appended since the last Publish().
  void Publish();

  // Number of items, published or not.
  int32_t Count() const;
  // Sets the data of item index; does nothing for no such item.
  void SetData(int32_t index, int32_t data);
  // Returns the data of item index, -1 for no such item.
  int32_t Data(int32_t index) const;

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role) const override;

 private:
  struct Item {
    QString text;
    int32_t data = 0;
  };

  std::vector<Item> items_;
  int published_ = 0;  // items the views know of: a prefix of items_
};

}  // namespace dictionary
