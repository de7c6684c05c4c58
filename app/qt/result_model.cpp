// SPDX-License-Identifier: Apache-2.0
// Invariant: published_ <= items_.size(); views see exactly items_[0, published_);
// the items' ends rise and the last one is bytes_.size().
#include "result_model.hpp"

#include "app/hit_name.hpp"
#include "gbk_text.hpp"

namespace dictionary {

void ResultModel::RemoveAll() {
  beginResetModel();
  bytes_.clear();
  items_.clear();
  // Zeroed inside the reset, so that views asking for the row count once it ends get 0.
  published_ = 0;
  endResetModel();
}

void ResultModel::Append(std::string_view gbk) {
  bytes_.append(gbk);
  // The size is read after the append, so "ab" then "cde" give ends 2 and 5.
  items_.push_back(Item{bytes_.size(), 0});
}

bool ResultModel::Publish() {
  const int count = static_cast<int>(items_.size());
  if (count == published_) return false;
  // The last row is inclusive: with 3 published of 5 held, rows 3 to 4 are inserted.
  beginInsertRows(QModelIndex(), published_, count - 1);
  published_ = count;
  endInsertRows();
  return true;
}

int32_t ResultModel::Count() const { return static_cast<int32_t>(items_.size()); }

void ResultModel::SetData(int32_t index, int32_t data) {
  // Reaches unpublished items too, and raises no dataChanged, so views are not told of the change.
  if (index >= 0 && index < Count()) items_[static_cast<size_t>(index)].data = data;
}

int32_t ResultModel::Data(int32_t index) const {
  return index >= 0 && index < Count() ? items_[static_cast<size_t>(index)].data : -1;
}

int ResultModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : published_; }

QModelIndex ResultModel::index(int row, int column, const QModelIndex& parent) const {
  if (row < 0 || row >= published_ || column != 0 || parent.isValid()) return {};
  return createIndex(row, column);
}

// With ends 2 and 5, item 1 is the 3 bytes from 2. The result points into bytes_, so a later
// Append or RemoveAll can invalidate it.
std::string_view ResultModel::Bytes(size_t index) const {
  const size_t begin = index == 0 ? 0 : items_[index - 1].end;
  return std::string_view(bytes_).substr(begin, items_[index].end - begin);
}

QVariant ResultModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= published_) return {};
  const size_t row = static_cast<size_t>(index.row());
  switch (role) {
    case Qt::DisplayRole:
      return FromGbk(Bytes(row));
    case Qt::AccessibleTextRole: {
      // Held in a local because the view made from it below points into its characters.
      const std::string spoken = HitSpokenName(items_[row].data);
      return FromGbk(spoken.empty() ? Bytes(row) : std::string_view(spoken));
    }
    default:
      return {};
  }
}

}  // namespace dictionary
