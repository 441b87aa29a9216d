// The listing's dialogue on the console: the output name asked for, the report of a
// failed open, and the line-25 text an editor shows after a listing.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/files/listing_file.h"
#include "platform/screen/screen_service.h"

namespace kord {

// Clears the screen, asks for the output name and opens it through `listing`,
// replacing a file of that name. A game file's name is refused. On failure shows
// "ERROR OPENING FILE OUT" and the status on the console and waits for one key.
// `typed_name` gets the name as typed, blank-padded to kListingNameWidth.
ListingOpen begin_listing(ScreenService& screen, ListingFile& listing, std::string& typed_name);
ListingOpen begin_listing(ScreenService& screen, ListingFile& listing);

// How a whole listing ended.
enum class ListingOutcome : unsigned char {
  printed,
  printer_failed,  // no printer command, or it did not take the lines
  write_failed,    // a write or the close of the output failed
  refused,         // the name is a game file's; nothing was opened
  cancelled,       // no output name was given; nothing was opened
  open_failed,     // the output could not be opened; its report has been shown
};

// A whole listing: begin_listing, then `write_lines` (which writes its lines with
// write_listing_line), then end_listing.
ListingOutcome run_listing(ScreenService& screen, ListingFile& listing,
                           const std::function<void()>& write_lines);

// What an editor shows on its line 25 after a listing: its own `printed` text,
// "PRINTER NOT AVAILABLE", "ERROR WRITING FILE OUT", "LISTING WOULD REPLACE A GAME
// FILE", "ERROR OPENING FILE OUT", or nothing after a cancel.
std::string_view listing_message(ListingOutcome outcome, std::string_view printed);

}  // namespace kord
