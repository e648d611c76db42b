// The line that tells a desktop player where the shared picture went, or why it went nowhere:
// a desktop has no share sheet to show it, so without it a share would look like nothing.
//
//   show_share_note(*kept);   // replaces a note still up
#pragma once
#include <string>

#include "engine/instance.h"
#include "services/sharing.h"

class o_share_note final : public eng::Instance {
public:
    const char* kind_name() const override { return "o_share_note"; }
    void on_create() override;
    void on_timer(int n) override;
    void on_draw(eng::Draw& d) override;

    std::string headline, detail;
};

void show_share_note(const KeptPicture& kept);
