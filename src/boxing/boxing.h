#pragma once
// The match scene, "Boxing".

#include "core/store_page.h"
#include "platform/engine/object.h"

namespace ka::content {

/// The match scene; `store` is the page the rate prompt opens.
void buildBoxing(World& e, const StorePage& store);

}  // namespace ka::content
