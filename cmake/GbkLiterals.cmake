# compile_literals_as_gbk(source...): the string literals of these sources become GBK bytes when
# they are compiled, through -fexec-charset=CP936. Only GCC (with glibc's iconv) knows that
# character set; any other compiler stops the configuration here rather than failing later.
include(CheckCXXSourceCompiles)

function(compile_literals_as_gbk)
  set(CMAKE_REQUIRED_FLAGS -fexec-charset=CP936)
  set(CMAKE_REQUIRED_QUIET ON)
  # "蓝" is C0 B6 in GBK.
  check_cxx_source_compiles([[
    constexpr const char* kBlue = "蓝";
    static_assert(sizeof("蓝") == 3 && static_cast<unsigned char>(kBlue[0]) == 0xC0 &&
                  static_cast<unsigned char>(kBlue[1]) == 0xB6);
    int main() {}
  ]] SLR_COMPILES_LITERALS_AS_GBK)
  if(NOT SLR_COMPILES_LITERALS_AS_GBK)
    message(FATAL_ERROR
      "The program's literal texts become GBK bytes through -fexec-charset=CP936, which needs GCC: "
      "${CMAKE_CXX_COMPILER_ID} ${CMAKE_CXX_COMPILER_VERSION} (${CMAKE_CXX_COMPILER}) cannot compile them so. "
      "Configure a fresh build folder with CXX=g++.")
  endif()
  set_source_files_properties(${ARGN} PROPERTIES COMPILE_OPTIONS -fexec-charset=CP936)
endfunction()
