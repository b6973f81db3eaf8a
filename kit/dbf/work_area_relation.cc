// Filter and relation of an area, and the visibility test built on the
// filter and the deleted switch.
#include "kit/base/scoped_value.h"
#include "kit/dbf/work_area_internal.h"

namespace kit {

bool Visible(WorkArea& area) {
  if (DeletedOn && area.binding.StoredDeleted()) return false;
  return area.filter == nullptr || area.filter();
}

namespace {

// Writes IndexFound (slot 17) back as it was when the guard was made.
class IndexFoundKept {
 public:
  IndexFoundKept() : found_(IndexLinked ? IndexHookTable.IndexFound : nullptr), saved_(found_ != nullptr && *found_) {}
  ~IndexFoundKept() {
    if (found_ != nullptr) *found_ = saved_;
  }
  IndexFoundKept(const IndexFoundKept&) = delete;
  IndexFoundKept& operator=(const IndexFoundKept&) = delete;

 private:
  bool* found_;
  bool saved_;
};

}  // namespace

void RunRelation(int number) {
  const RelationProcedure relation = WorkAreas[static_cast<std::size_t>(number)].relation;
  if (relation == nullptr) return;
  // A FIND inside the relation is seen by the relation alone, and the
  // moved area is current again afterwards.
  IndexFoundKept keepFound;
  ScopedValue<int> backHere(CurrentWorkArea, number);
  relation();
}

bool RecordVisible() {
  WorkArea& area = WorkAreas[static_cast<std::size_t>(CurrentWorkArea)];
  return !area.InUse() || Visible(area);
}

void Set_Filter_To(FilterFunction filter) {
  KitOperation([&] { AreaInUse("Set_Filter_To").filter = filter; });
}

void Set_Relation_To(RelationProcedure relation) {
  KitOperation([&] {
    const int number = CurrentWorkArea;
    AreaInUse("Set_Relation_To").relation = relation;
    RunRelation(number);
  });
}

}  // namespace kit
