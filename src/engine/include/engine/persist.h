// Makes files just written outlast the process where the platform keeps them in memory first
// (a browser's page, whose files reach its lasting store only when told). A desktop file is
// already on disk once it has been synced, so there this does nothing.
//
//   write_file(dir / "SAV.sav");  fsync(...);
//   eng::persist_files();
#pragma once

namespace eng {

void persist_files();

}  // namespace eng
