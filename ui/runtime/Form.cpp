/*
 * Tells the runtime to forget each form as it is destroyed.
 */
#include "runtime/Form.hpp"

#include "runtime/Runtime.hpp"

namespace sostra::ui {

Form::~Form() {
    Runtime::Forget(*this);
}

}  // namespace sostra::ui
