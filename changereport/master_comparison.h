// The master section: the company's master file against its old copy
// chgdmst, paired by common::MasterKey (the account in capitals).
//
// Changed fields of a matched pair, each a two-line change (old value,
// new value), after the header "Changed Account: " + the current Account:
//   Description     "Description: "        text / trimmed
//   DeprType        "Depr Type: "          text / trimmed
//   Period          "Period: "             2 wide
//   LifeOfAsset     "Life of Asset: "      2 wide
//   WhenToStartDep  "When to Start Dep:"   2 wide (no blank after the colon)
// Records on one side only are listed with the labels of
// kOneSidedMasterLines (master_comparison.cc); an old record's header
// names its own Account.
#ifndef CHANGEREPORT_MASTER_COMPARISON_H_
#define CHANGEREPORT_MASTER_COMPARISON_H_

namespace changereport {

// changereport/section_walk.h's CompareSection for the master section.
void CompareMaster();

}  // namespace changereport

#endif  // CHANGEREPORT_MASTER_COMPARISON_H_
