/*
 * Turns labels and values into printed rows at ReportLine, the row position shared by every form.
 * ChangedFields holds the header of one matched record, so a comparison can offer fields one after
 * another and only a changed one puts anything on the page. The one-sided forms keep no state, and
 * their callers print any header first.
 */
#include "changereport/line_forms.h"

#include <algorithm>

#include "changereport/value_text.h"
#include "kit/base/text.h"
#include "kit/print/page_image.h"

namespace changereport {

namespace {

constexpr int kCountLineColumn = 5;
constexpr int kNewOnlyValueColumn = 60;
constexpr std::string_view kNotFound = "N O T   F O U N D";

}  // namespace

void PrintCountLine(ChangeSection section, std::int32_t oldCount, std::int32_t newCount) {
  const std::string text = std::string(SectionName(section)) + ":  Old Record Count - " + IntegerText(oldCount, 6) +
                           "  New Record Count - " + IntegerText(newCount, 6);
  kit::AtPrint(kCountLineColumn, ReportLine, text);
  ReportLine += 2;
}

// Runs before every changed field; recordHeaderPrinted_ carries over between calls, so a record
// without changes leaves no header behind.
void ChangedFields::Header() { PrintChangedHeader(recordHeaderPrinted_, section_, header_); }

void ChangedFields::OneLine(std::string_view label, std::string_view oldValue, std::string_view newValue) {
  Header();
  kit::AtPrint(kOldHalfColumn, ReportLine, std::string(label) + std::string(oldValue));
  kit::AtPrint(kNewHalfColumn, ReportLine, newValue);
  ++ReportLine;
  NextChangeLine(section_);
}

void ChangedFields::TwoLine(std::string_view label, std::string_view oldValue, std::string_view newValue) {
  Header();
  kit::AtPrint(kOldHalfColumn, ReportLine, label);
  ++ReportLine;
  kit::AtPrint(kOldHalfColumn, ReportLine, oldValue);
  kit::AtPrint(kNewHalfColumn, ReportLine, newValue);
  ++ReportLine;
  NextChangeLine(section_);
}

// The caller has already decided that the field changed. Neither value is passed in, so neither
// can reach the page.
void ChangedFields::LabelOnly(std::string_view label) { TwoLine(label, {}, {}); }

// The test uses the untrimmed texts, so "AB " against "AB" counts as a change even though both
// halves look alike on paper.
void ChangedFields::CompareText(std::string_view label, const std::string& oldValue, const std::string& newValue) {
  if (oldValue != newValue) TwoLine(label, oldValue, kit::RTrim(newValue));
}

// With the new half at column 45, the 9 characters of "Account: " end before 60 and the value
// stays at 60; the 19 of "When to Start Dep: " push it to 64.
void NewOnlyLine(ChangeSection section, std::string_view label, std::string_view value) {
  // "When to Start Dep: " reaches column 63; its value must not cover it.
  const int valueColumn = std::max(kNewOnlyValueColumn, kNewHalfColumn + static_cast<int>(label.size()));
  kit::AtPrint(kNewHalfColumn, ReportLine, label);
  kit::AtPrint(valueColumn, ReportLine, value);
  NextChangeLine(section);
}

void OldOnlyLine(ChangeSection section, std::string_view label, int valueColumn, std::string_view value) {
  kit::AtPrint(kOldHalfColumn, ReportLine, label);
  kit::AtPrint(valueColumn, ReportLine, value);
  kit::AtPrint(kNewHalfColumn, ReportLine, kNotFound);
  NextChangeLine(section);
}

void OldOnlyLine(ChangeSection section, std::string_view label) { OldOnlyLine(section, label, kOldHalfColumn, {}); }

}  // namespace changereport
