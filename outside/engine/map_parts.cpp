// What a map holds: markers, place categories, the start-up pane with its items, and saved web
// pages.
#include <algorithm>
#include <filesystem>

#include "outside/engine/engine_errors.h"
#include "outside/engine/engine_objects.h"
#include "outside/engine/map_render.h"
#include "outside/engine/member_ids.h"
#include "platform/base/files.h"
#include "platform/base/paths.h"
#include "platform/com/dispatch_object.h"
#include "platform/gfx/image_file.h"

namespace engine {

using platform::com::Arguments;
using platform::com::DispatchObject;
using platform::com::DispatchRef;
using platform::com::DispId;
using platform::com::IsPut;
using platform::com::Variant;

namespace {

// Exposes one marker's highlight, note, symbol, name, location and deletion through dispatch ids,
// holding the map and the marker state it acts on.
class MarkerObject : public DispatchObject {
 public:
  MarkerObject(std::shared_ptr<MapState> map, std::shared_ptr<MarkerState> marker)
      : map_(std::move(map)), marker_(std::move(marker)) {}

 protected:
  // A property put takes its new value from the last argument; a get returns the stored field.
  Variant Call(DispId member, uint16_t kind, const Arguments& arguments) override {
    MarkerState& marker = *marker_;
    // Other references to the same marker state can outlive its removal from the map's list, so
    // every member, reads included, is refused once it is deleted.
    if (marker.deleted)
      Fail(EngineError::kDeleted, "The pushpin has been deleted.");
    const bool put = IsPut(kind);
    const size_t last = arguments.size() - 1;
    switch (member) {
      case marker::kHighlight:
        if (!put)
          return Variant::Bool(marker.highlighted);
        // Property sets leave the map's saved flag alone; only deletion here marks the map
        // unsaved.
        marker.highlighted = arguments.Bool(last);
        return {};
      case marker::kNote:
        if (!put)
          return Variant::Text(marker.note);
        marker.note = arguments.Text(last);
        return {};
      case marker::kSymbol:
        if (!put)
          return Variant::I4(marker.symbol);
        marker.symbol = arguments.I4(last);
        return {};
      case platform::com::kDispIdName:
        if (!put)
          return Variant::Text(marker.name);
        marker.name = arguments.Text(last);
        return {};
      case found::kLocation:
        return Variant::Object(MakeLocation(map_, marker.position, 0));
      case platform::com::kDispIdDelete:
        // The flag is set on the shared state before it is erased, so any other object holding
        // this marker also refuses further calls, and drawing skips it.
        marker.deleted = true;
        // std::erase compares shared pointers, so only this marker's own entry leaves the list.
        std::erase(map_->markers, marker_);
        map_->saved = false;
        return {};
      default:
        platform::com::ThrowMemberNotFound();
    }
  }

 private:
  std::shared_ptr<MapState> map_;
  std::shared_ptr<MarkerState> marker_;
};

// Refers to a category by zero-based index: its name comes from the world's category list, and its
// visibility from the map's category_visible list at the same index.
class CategoryObject : public DispatchObject {
 public:
  CategoryObject(std::shared_ptr<MapState> map, size_t index)
      : map_(std::move(map)), index_(index) {}

 protected:
  Variant Call(DispId member, uint16_t kind, const Arguments& arguments) override {
    switch (member) {
      case platform::com::kDispIdName:
        return Variant::Text(map_->world->categories[index_].name);
      case category::kVisible:
        if (!IsPut(kind))
          return Variant::Bool(map_->category_visible[index_]);
        // Visibility is read when places are drawn and when objects are found at a pixel, so a
        // change affects both; it also marks the map unsaved.
        map_->category_visible[index_] = arguments.Bool(arguments.size() - 1);
        map_->saved = false;
        return {};
      default:
        platform::com::ThrowMemberNotFound();
    }
  }

 private:
  std::shared_ptr<MapState> map_;
  size_t index_;
};

// One item of the start-up pane; closing it through the pane's method removes it.
class StartUpItem : public DispatchObject {
 public:
  explicit StartUpItem(std::string name) : name_(std::move(name)) {}
  // Used by the pane's close member to find which entry to remove.
  const std::string& name() const { return name_; }

 protected:
  // Name is the only member; every other id is reported as not found.
  Variant Call(DispId member, uint16_t, const Arguments&) override {
    if (member != platform::com::kDispIdName)
      platform::com::ThrowMemberNotFound();
    return Variant::Text(name_);
  }

 private:
  std::string name_;
};

// The pane's items as they are now: closing one moves the next to index 1.
class StartUpItems : public DispatchObject {
 public:
  // Keeps no copy of the list: count and items are read from the map's startup_items on each call,
  // so they reflect items closed since this object was made.
  explicit StartUpItems(std::shared_ptr<MapState> map) : map_(std::move(map)) {}

 protected:
  Variant Call(DispId member, uint16_t, const Arguments& arguments) override {
    const std::vector<std::string>& items = map_->startup_items;
    switch (member) {
      case collection::kCount:
        return Variant::I4(static_cast<int32_t>(items.size()));
      case collection::kItem: {
        arguments.Expect(1);
        // Indexes are one-based. With 3 items, index 3 returns items[2], while 0 or 4 fail with a
        // bad-index error.
        const int32_t index = arguments.I4(0);
        if (index < 1 || static_cast<size_t>(index) > items.size()) {
          Fail(EngineError::kBadIndex, "The index " + std::to_string(index) + " is out of range.");
        }
        // The returned item keeps its own copy of the name, so it still answers after being
        // closed.
        return Variant::Object(DispatchRef(new StartUpItem(items[static_cast<size_t>(index) - 1])));
      }
      default:
        platform::com::ThrowMemberNotFound();
    }
  }

 private:
  std::shared_ptr<MapState> map_;
};

class StartUpObject : public DispatchObject {
 public:
  explicit StartUpObject(std::shared_ptr<MapState> map) : map_(std::move(map)) {}

 protected:
  Variant Call(DispId member, uint16_t, const Arguments& arguments) override {
    switch (member) {
      case startup::kCollection:
        // Each request makes a new collection object over the same map state.
        return Variant::Object(DispatchRef(new StartUpItems(map_)));
      case startup::kClose: {
        arguments.Expect(1);
        // dynamic_cast yields null for any object that is not a start-up item, which is reported
        // as a bad argument.
        const auto* item = dynamic_cast<const StartUpItem*>(arguments.Object(0).get());
        if (!item)
          Fail(EngineError::kBadArgument, "The argument is not a start-up item.");
        // Removal goes by name, so every entry with that name is removed, and closing an item that
        // is already gone changes nothing.
        std::erase(map_->startup_items, item->name());
        return {};
      }
      default:
        platform::com::ThrowMemberNotFound();
    }
  }

 private:
  std::shared_ptr<MapState> map_;
};

// The category collection's count and items follow the world's category list, one-based like the
// start-up items.
class PlaceCategoriesObject : public DispatchObject {
 public:
  explicit PlaceCategoriesObject(std::shared_ptr<MapState> map) : map_(std::move(map)) {}

 protected:
  Variant Call(DispId member, uint16_t, const Arguments& arguments) override {
    const size_t count = map_->world->categories.size();
    switch (member) {
      case collection::kCount:
        return Variant::I4(static_cast<int32_t>(count));
      case collection::kItem: {
        arguments.Expect(1);
        const int32_t index = arguments.I4(0);
        if (index < 1 || static_cast<size_t>(index) > count) {
          Fail(EngineError::kBadIndex, "The index " + std::to_string(index) + " is out of range.");
        }
        // The one-based index becomes the zero-based index the category object uses.
        return Variant::Object(
            DispatchRef(new CategoryObject(map_, static_cast<size_t>(index) - 1)));
      }
      default:
        platform::com::ThrowMemberNotFound();
    }
  }

 private:
  std::shared_ptr<MapState> map_;
};

// A saved web page: deleting it forgets it (the files stay).
class WebPageObject : public DispatchObject {
 public:
  explicit WebPageObject(std::string file) : file_(std::move(file)) {}

 protected:
  Variant Call(DispId member, uint16_t, const Arguments&) override {
    switch (member) {
      case platform::com::kDispIdName:
        return Variant::Text(file_);
      case platform::com::kDispIdDelete:
        // Deleting does nothing here; the page's files are left where they are.
        return {};
      default:
        platform::com::ThrowMemberNotFound();
    }
  }

 private:
  std::string file_;
};

bool WriteImage(const platform::gfx::Bitmap& bitmap, const std::string& path) {
  return platform::gfx::SaveImageFile(bitmap, path, nullptr);
}

// The page file "<name>.html" and the folder "<name>_files" beside it holding the map image
// (and, before version 16, an overview image).
class SavedWebPagesObject : public DispatchObject {
 public:
  explicit SavedWebPagesObject(std::shared_ptr<MapState> map) : map_(std::move(map)) {}

 protected:
  Variant Call(DispId member, uint16_t, const Arguments& arguments) override {
    switch (member) {
      case collection::kCount:
        // The count is zero whatever pages have been added, since AddPage keeps no list.
        return Variant::I4(0);
      case collection::kAddWebPage:
        return Variant::Object(AddPage(arguments));
      default:
        platform::com::ThrowMemberNotFound();
    }
  }

 private:
  DispatchRef AddPage(const Arguments& arguments) {
    // The first three arguments (file, location, title) are required. Width and height are
    // arguments 6 and 7 and default to 500 by 400 pixels.
    arguments.Expect(3, 12);
    const std::string file = arguments.Text(0);
    const std::optional<LocationValue> location = LocationOf(arguments.Object(1));
    if (!location)
      Fail(EngineError::kBadArgument, "The argument is not a location.");
    const std::string title = arguments.Text(2);
    const int32_t width = arguments.Has(6) ? arguments.I4(6) : 500;
    const int32_t height = arguments.Has(7) ? arguments.I4(7) : 400;
    if (width < 1 || height < 1 || width > 4000 || height > 4000) {
      Fail(EngineError::kBadArgument, "The page's map must be 1 to 4000 pixels wide and high.");
    }
    // The extension is cut only when the last dot comes after the last separator:
    // "C:\web\map.html" gives "C:\web\map", but "C:\a.b\page" stays whole.
    const size_t dot = file.find_last_of('.');
    const size_t separator = file.find_last_of("\\/");
    const std::string stem =
        dot != std::string::npos && (separator == std::string::npos || dot > separator)
            ? file.substr(0, dot)
            : file;
    // The folder and images are named with the separator the page's path uses.
    const char separator_char = separator != std::string::npos ? file[separator] : '\\';
    // For "C:\web\map.html" the folder is "C:\web\map_files", the images go under
    // "C:\web\map_files\", and folder_name "map_files" makes the page's image links relative.
    const std::string folder = stem + "_files";
    const std::string in_folder = folder + separator_char;
    const std::string folder_name = folder.substr(
        folder.find_last_of("\\/") == std::string::npos ? 0 : folder.find_last_of("\\/") + 1);
    const std::optional<std::string> native_folder = platform::ToNativePath(folder);
    std::error_code failure;
    // The comma operator runs create_directories and then tests the error code, which is set only
    // on failure, so an existing folder is accepted.
    if (!native_folder || (std::filesystem::create_directories(*native_folder, failure), failure)) {
      Fail(EngineError::kFileFailed, "Unable to save the web page " + file + ".");
    }
    // The page's image starts at the map's top-left corner, moved as far as the location lies
    // from the view's centre: for the view location itself, image pixels are map pixels.
    const View map_view = map_->CurrentView();
    View view = map_view;
    // The new centre is the map point at the image's middle as if its top-left were the map's,
    // then shifted by the location's offset from the view centre. For the centre itself the shift
    // is zero.
    view.centre = map_view.AtPoint(width / 2.0, height / 2.0);
    // Latitude is clamped to the poles after the shift; longitude is shifted without limit.
    view.centre.latitude = std::clamp(
        view.centre.latitude + location->position.latitude - map_view.centre.latitude, -90.0, 90.0);
    view.centre.longitude += location->position.longitude - map_view.centre.longitude;
    view.width = width;
    view.height = height;
    // A failed image write is remembered rather than reported at once, and it fails the call
    // together with the page write below.
    bool written = WriteImage(RenderView(*map_, view), in_folder + "image_map.gif");
    std::string overview_tag;
    // Only controls older than version 16 get the 150 by 120 overview, drawn at eight times the
    // altitude and capped at kMaxAltitudeKm.
    if (map_->control && map_->control->version < 16) {
      View overview = view;
      overview.width = 150;
      overview.height = 120;
      overview.altitude_km = std::min(view.altitude_km * 8, kMaxAltitudeKm);
      written =
          written && WriteImage(RenderView(*map_, overview), in_folder + "image_overview.gif");
      overview_tag = "<p><img src=\"" + folder_name +
                     "/image_overview.gif\" width=\"150\" height=\"120\"></p>\n";
    }
    const std::string page =
        "<html><head><title>" + title + "</title></head><body>\n<p><img src=\"" + folder_name +
        "/image_map.gif\" width=\"" + std::to_string(width) + "\" height=\"" +
        std::to_string(height) + "\"></p>\n" + overview_tag + "</body></html>\n";
    const std::optional<std::string> native_file = platform::ToNativePath(file);
    // Any failure reports the same error, and files already written are left on disk.
    if (!written || !native_file || !platform::WriteFileAtomically(*native_file, page)) {
      Fail(EngineError::kFileFailed, "Unable to save the web page " + file + ".");
    }
    return DispatchRef(new WebPageObject(file));
  }

  std::shared_ptr<MapState> map_;
};

}  // namespace

DispatchRef MakeMarker(std::shared_ptr<MapState> map, std::shared_ptr<MarkerState> marker) {
  return DispatchRef(new MarkerObject(std::move(map), std::move(marker)));
}

DispatchRef MakePlaceCategories(std::shared_ptr<MapState> map) {
  return DispatchRef(new PlaceCategoriesObject(std::move(map)));
}

DispatchRef MakeStartUp(std::shared_ptr<MapState> map) {
  return DispatchRef(new StartUpObject(std::move(map)));
}

DispatchRef MakeSavedWebPages(std::shared_ptr<MapState> map) {
  return DispatchRef(new SavedWebPagesObject(std::move(map)));
}

}  // namespace engine
