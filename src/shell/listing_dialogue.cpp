// The listing's dialogue: what the user sees around a listing file.
#include "shell/listing_dialogue.h"

namespace kord {

ListingOpen begin_listing(ScreenService& screen, ListingFile& listing, std::string& typed_name) {
  screen.clear_screen();
  screen.console_write(" ", true);
  screen.console_write("ENTER OUTPUT NAME (PRN=PRINTER)", true);
  typed_name = screen.console_read_line(static_cast<int>(kListingNameWidth));
  const auto last = typed_name.find_last_not_of(' ');
  if (last == std::string::npos) {
    return ListingOpen::cancelled;
  }
  const ListingOpen opened = listing.open(std::string_view(typed_name).substr(0, last + 1));
  if (opened != ListingOpen::failed) {
    return opened;
  }
  screen.console_write("ERROR OPENING FILE OUT", true);
  screen.console_write("FILE STATUS IS: " + listing.listing_status(), true);
  screen.console_write("PRESS A KEY TO GO ON", true);
  screen.wait_for_any_key();
  return ListingOpen::failed;
}

ListingOpen begin_listing(ScreenService& screen, ListingFile& listing) {
  std::string typed_name;
  return begin_listing(screen, listing, typed_name);
}

ListingOutcome run_listing(ScreenService& screen, ListingFile& listing,
                           const std::function<void()>& write_lines) {
  switch (begin_listing(screen, listing)) {
    case ListingOpen::opened:
      break;
    case ListingOpen::cancelled:
      return ListingOutcome::cancelled;
    case ListingOpen::refused:
      return ListingOutcome::refused;
    case ListingOpen::no_printer:
      return ListingOutcome::printer_failed;
    case ListingOpen::failed:
      return ListingOutcome::open_failed;
  }
  write_lines();
  switch (listing.end_listing()) {
    case ListingEnd::done:
      return ListingOutcome::printed;
    case ListingEnd::write_failed:
      return ListingOutcome::write_failed;
    case ListingEnd::printer_failed:
      return ListingOutcome::printer_failed;
  }
  return ListingOutcome::printed;
}

std::string_view listing_message(ListingOutcome outcome, std::string_view printed) {
  switch (outcome) {
    case ListingOutcome::printed:
      return printed;
    case ListingOutcome::printer_failed:
      return "PRINTER NOT AVAILABLE";
    case ListingOutcome::write_failed:
      return "ERROR WRITING FILE OUT";
    case ListingOutcome::refused:
      return "LISTING WOULD REPLACE A GAME FILE";
    case ListingOutcome::open_failed:
      return "ERROR OPENING FILE OUT";
    case ListingOutcome::cancelled:
      return "";
  }
  return "";
}

}  // namespace kord
